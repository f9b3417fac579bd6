#include "sim/native_file.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include "sim/win32_codes.h"

namespace sim {

namespace {

HRESULT CodeFromErrno(HRESULT fallback) {
    return Win32CodeFrom(std::error_code(errno, std::generic_category()), fallback);
}

#ifdef _WIN32
// The C library's calls take and give `unsigned` and `int` counts; a transfer's chunk is far
// below their limit, and a larger request goes in pieces of this size.
constexpr size_t kLargestCall = 1u << 30;

int OpenDescriptor(const std::filesystem::path& path, NativeFile::Mode mode) {
    if (mode == NativeFile::Mode::Read) return _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long ReadSome(int descriptor, void* buffer, size_t size) {
    return _read(descriptor, buffer,
                 static_cast<unsigned>(size < kLargestCall ? size : kLargestCall));
}
long long WriteSome(int descriptor, const void* buffer, size_t size) {
    return _write(descriptor, buffer,
                  static_cast<unsigned>(size < kLargestCall ? size : kLargestCall));
}
int CloseDescriptor(int descriptor) {
    return _close(descriptor);
}
#else
// As fopen makes them: read and write for everyone the umask allows.
constexpr mode_t kNewFileMode = 0666;

int OpenDescriptor(const std::filesystem::path& path, NativeFile::Mode mode) {
    if (mode == NativeFile::Mode::Read) return open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
}
long long ReadSome(int descriptor, void* buffer, size_t size) {
    return read(descriptor, buffer, size);
}
long long WriteSome(int descriptor, const void* buffer, size_t size) {
    return write(descriptor, buffer, size);
}
int CloseDescriptor(int descriptor) {
    return close(descriptor);
}
#endif

}  // namespace

NativeFile::~NativeFile() {
    Close();
}

HRESULT NativeFile::Open(const std::filesystem::path& path, Mode mode) {
    Close();
    errno = 0;
    descriptor_ = OpenDescriptor(path, mode);
    if (descriptor_ == kClosed) return CodeFromErrno(kAccessDenied);
    return kOk;
}

HRESULT NativeFile::Read(void* buffer, size_t size, size_t* got) {
    *got = 0;
    if (descriptor_ == kClosed) return kInvalidParameter;
    // A regular file gives the whole request at once; a signal or another kind of file may not,
    // and the caller counts on whole chunks.
    char* into = static_cast<char*>(buffer);
    while (*got < size) {
        errno = 0;
        long long count = ReadSome(descriptor_, into + *got, size - *got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return CodeFromErrno(kAccessDenied);
        if (count == 0) break;
        *got += static_cast<size_t>(count);
    }
    return kOk;
}

HRESULT NativeFile::Write(const void* buffer, size_t size) {
    if (descriptor_ == kClosed) return kInvalidParameter;
    // One call writes the whole chunk unless the disk is nearly full or a signal came between;
    // then the rest follows, or the reason it cannot.
    const char* from = static_cast<const char*>(buffer);
    size_t written = 0;
    while (written < size) {
        errno = 0;
        long long count = WriteSome(descriptor_, from + written, size - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return CodeFromErrno(kDiskFull);
        if (count == 0) return kDiskFull;  // no room, and no error to say so
        written += static_cast<size_t>(count);
    }
    return kOk;
}

HRESULT NativeFile::Close() {
    if (descriptor_ == kClosed) return kOk;
    errno = 0;
    int result = CloseDescriptor(descriptor_);
    descriptor_ = kClosed;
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
