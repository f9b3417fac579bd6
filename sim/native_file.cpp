#include "sim/native_file.h"

#include <cerrno>
#include <system_error>

#include "sim/win32_codes.h"

namespace sim {

namespace {

HRESULT CodeFromErrno(HRESULT fallback) {
    return Win32CodeFrom(std::error_code(errno, std::generic_category()), fallback);
}

std::FILE* OpenFile(const std::filesystem::path& path, NativeFile::Mode mode) {
    bool reading = mode == NativeFile::Mode::Read;
#ifdef _WIN32
    return _wfopen(path.c_str(), reading ? L"rb" : L"wb");
#else
    return std::fopen(path.c_str(), reading ? "rb" : "wb");
#endif
}

}  // namespace

NativeFile::~NativeFile() {
    Close();
}

HRESULT NativeFile::Open(const std::filesystem::path& path, Mode mode) {
    Close();
    errno = 0;
    file_ = OpenFile(path, mode);
    if (file_ == nullptr) return CodeFromErrno(kAccessDenied);
    return kOk;
}

HRESULT NativeFile::Read(void* buffer, size_t size, size_t* got) {
    *got = 0;
    if (file_ == nullptr) return kInvalidParameter;
    *got = std::fread(buffer, 1, size, file_);
    if (*got < size && std::ferror(file_)) return CodeFromErrno(kAccessDenied);
    return kOk;
}

HRESULT NativeFile::Write(const void* buffer, size_t size) {
    if (file_ == nullptr) return kInvalidParameter;
    errno = 0;
    if (std::fwrite(buffer, 1, size, file_) != size) return CodeFromErrno(kDiskFull);
    return kOk;
}

HRESULT NativeFile::Close() {
    if (file_ == nullptr) return kOk;
    errno = 0;
    int result = std::fclose(file_);
    file_ = nullptr;
    return result == 0 ? kOk : CodeFromErrno(kDiskFull);
}

HRESULT ReadWholeFile(const std::filesystem::path& path, std::string* contents) {
    contents->clear();
    NativeFile file;
    HRESULT opened = file.Open(path, NativeFile::Mode::Read);
    if (opened != kOk) return opened;
    constexpr size_t kBlock = 4096;
    char block[kBlock];
    for (;;) {
        size_t got = 0;
        HRESULT result = file.Read(block, sizeof block, &got);
        if (result != kOk) return result;
        if (got == 0) break;
        contents->append(block, got);
    }
    return file.Close();
}

}  // namespace sim
