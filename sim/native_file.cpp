#include "sim/native_file.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <sys/stat.h>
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
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
HRESULT SetWriteTime(int descriptor, const FileFacts& source, const timespec&) {
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(source.lastWriteFileTime);
    time.dwHighDateTime = static_cast<DWORD>(source.lastWriteFileTime >> 32);
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (SetFileTime(handle, nullptr, nullptr, &time)) return kOk;
    return static_cast<HRESULT>(GetLastError());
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
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
}
HRESULT SetWriteTime(int descriptor, const FileFacts&, const timespec& written) {
    // The access time is left to the system, as a copy by path left it.
    const timespec times[2] = {{0, UTIME_OMIT}, written};
    errno = 0;
    return futimens(descriptor, times) == 0 ? kOk : CodeFromErrno(kAccessDenied);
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
    facts_ = FileFacts();
    errno = 0;
    descriptor_ = OpenDescriptor(path, mode);
    if (descriptor_ == kClosed) return CodeFromErrno(kAccessDenied);
    if (mode != Mode::Read) return kOk;
    std::optional<FileFacts> facts = ReadOpenFileFacts(descriptor_, &writeTime_);
    if (facts) {
        facts_ = *facts;
        return kOk;
    }
    HRESULT failure = CodeFromErrno(kAccessDenied);
    Close();
    return failure;
}

HRESULT NativeFile::Read(void* buffer, size_t size, size_t* got) {
    *got = 0;
    if (descriptor_ == kClosed) return kInvalidParameter;
    // A regular file gives the whole request at once but at its end; a signal or another kind of
    // file may give less, and the caller counts on whole chunks.
    char* into = static_cast<char*>(buffer);
    while (*got < size) {
        errno = 0;
        long long count = ReadSome(descriptor_, into + *got, size - *got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return CodeFromErrno(kAccessDenied);
        if (count == 0) break;
        *got += static_cast<size_t>(count);
        if (facts_.isRegular && *got < size) break;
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

HRESULT NativeFile::TakeWriteTimeOf(const NativeFile& source) {
    if (descriptor_ == kClosed) return kInvalidParameter;
    return SetWriteTime(descriptor_, source.facts_, source.writeTime_);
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
