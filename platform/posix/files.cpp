// CreateFileW, GetFileType, GetFileSizeEx, WriteFile and CloseHandle for the one use the plug-in
// makes of them: a file that lines are appended to. A handle stands for an open native file
// descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "platform/posix/full_pc_path.h"
#include "platform/posix/iconv_text.h"
#include "platform/posix/no_exceptions.h"
#include "platform/posix/pc_path_mapping.h"
#include "platform/posix/win32_api.h"

namespace {

// The address of this object is the handle the caller holds. OpenForAppending allocates it and
// CloseHandle deletes it.
struct OpenFile {
    int descriptor;
};

// The addresses of the files now open. A handle is looked up here by value before it is
// dereferenced, so a closed or made-up one is refused without touching its memory.
struct OpenFiles {
    std::mutex lock;
    std::set<const void*> handles;
};

OpenFiles& TheOpenFiles() {
    static OpenFiles files;
    return files;
}

// Characters Windows refuses in a file name.
bool IsValidName(const std::string& name) {
    for (char c : name) {
        unsigned char byte = static_cast<unsigned char>(c);
        // Control characters are tested first, which also keeps a zero byte from matching the
        // terminator in strchr. Separators are not listed because MakeFullPcPath has already split
        // the name at them.
        if (byte < 0x20 || std::strchr("\"*:<>?|", c) != nullptr) return false;
    }
    return true;
}

// A file is made in a folder that exists, so a missing name on the way is a missing path.
DWORD ErrorForOpen(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case ENOSPC:
            return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        // A FIFO nobody reads, a device that is not there.
        case ENXIO:
        case ENODEV:
            return ERROR_OPEN_FAILED;
        default:
            return ERROR_GEN_FAILURE;
    }
}

constexpr char kWideCode[] = "UTF-16LE";
constexpr char kNativeCode[] = "UTF-8";

// The name in UTF-8, as the disk spells names; empty for a name that is not UTF-16 (a lone
// surrogate).
std::optional<std::string> Utf8Name(LPCWSTR name) {
    std::string units;
    for (const WCHAR* unit = name; *unit != 0; ++unit) {
        units += static_cast<char>(*unit & 0xFF);
        units += static_cast<char>(*unit >> 8);
    }
    return ConvertText(kWideCode, kNativeCode, units);
}

// Opening never waits, whatever the name is: a FIFO nobody reads fails at once instead of
// waiting for a reader, and a device answers at once. A file on a disk then blocks as a Windows
// handle does, so that every write is whole; anything else stays non-blocking, so that no write
// to it can hang either.
int OpenWithoutWaiting(const std::string& native) {
    int descriptor =
        open(native.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0) return descriptor;
    struct stat status;
    int flags = fcntl(descriptor, F_GETFL);
    bool ready = fstat(descriptor, &status) == 0 && flags >= 0 &&
                 (!S_ISREG(status.st_mode) || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0);
    if (!ready) {
        int error = errno;
        close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

HANDLE OpenForAppending(LPCWSTR name, DWORD access, DWORD disposition) {
    if (name == nullptr || (access & ~FILE_READ_ATTRIBUTES) != FILE_APPEND_DATA ||
        disposition != OPEN_ALWAYS)
        return Fail(ERROR_INVALID_PARAMETER);
    std::optional<std::string> utf8 = Utf8Name(name);
    if (!utf8) return Fail(ERROR_INVALID_NAME);
    std::optional<FullPcPath> full = MakeFullPcPath(*utf8, CurrentPcDirectoryInUtf8For(*utf8));
    if (!full || full->components.empty()) return Fail(ERROR_PATH_NOT_FOUND);
    for (const std::string& component : full->components)
        if (!IsValidName(component)) return Fail(ERROR_INVALID_NAME);
    std::string native = NativePathOfUtf8Names(*full);
    if (native.empty()) return Fail(ERROR_PATH_NOT_FOUND);

    struct stat status;
    bool existed = stat(native.c_str(), &status) == 0;
    std::unique_ptr<OpenFile> file(new OpenFile{-1});
    file->descriptor = OpenWithoutWaiting(native);
    if (file->descriptor < 0) return Fail(ErrorForOpen(errno));
    OpenFiles& files = TheOpenFiles();
    try {
        std::lock_guard<std::mutex> guard(files.lock);
        files.handles.insert(file.get());
    } catch (const std::bad_alloc&) {
        close(file->descriptor);
        throw;
    }
    // OPEN_ALWAYS tells an existing file by the last error even when it succeeds.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return file.release();
}

// The open file a handle stands for, or null.
OpenFile* FileOf(HANDLE handle) {
    // The lock covers the lookup alone; the caller must keep the handle open until its write has
    // returned.
    OpenFiles& files = TheOpenFiles();
    std::lock_guard<std::mutex> guard(files.lock);
    return files.handles.count(handle) == 1 ? static_cast<OpenFile*>(handle) : nullptr;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD, HANDLE) {
    return WithoutExceptions(INVALID_HANDLE_VALUE,
                             [&] { return OpenForAppending(name, access, disposition); });
}

DWORD GetFileType(HANDLE handle) {
    OpenFile* file = FileOf(handle);
    struct stat status;
    if (file == nullptr || fstat(file->descriptor, &status) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FILE_TYPE_UNKNOWN;
    }
    SetLastError(ERROR_SUCCESS);
    if (S_ISREG(status.st_mode)) return FILE_TYPE_DISK;
    if (S_ISCHR(status.st_mode)) return FILE_TYPE_CHAR;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FILE_TYPE_PIPE;
    return FILE_TYPE_UNKNOWN;
}

BOOL GetFileSizeEx(HANDLE handle, LARGE_INTEGER* size) {
    OpenFile* file = FileOf(handle);
    struct stat status;
    if (file == nullptr || size == nullptr || fstat(file->descriptor, &status) != 0) {
        SetLastError(file == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    size->QuadPart = static_cast<int64_t>(status.st_size);
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* data, DWORD size, DWORD* written, void*) {
    if (written == nullptr || (data == nullptr && size > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *written = 0;
    OpenFile* file = FileOf(handle);
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const char* bytes = static_cast<const char*>(data);
    // write may take less than it was given: if 4 of 10 bytes go out, the next round sends 6 from
    // offset 4. After a failure *written still tells how many got through.
    while (*written < size) {
        ssize_t wrote = write(file->descriptor, bytes + *written, size - *written);
        if (wrote < 0 && errno == EINTR) continue;
        // Zero counts as a failure as well, otherwise the loop could spin without progress.
        if (wrote <= 0) {
            SetLastError(wrote < 0 && errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
            return FALSE;
        }
        *written += static_cast<DWORD>(wrote);
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    OpenFile* file = nullptr;
    {
        OpenFiles& files = TheOpenFiles();
        std::lock_guard<std::mutex> guard(files.lock);
        // Erasing under the lock lets one caller win: a second close of the same handle finds
        // nothing and fails instead of freeing twice.
        if (files.handles.erase(handle) == 1) file = static_cast<OpenFile*>(handle);
    }
    if (file == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    close(file->descriptor);
    delete file;
    return TRUE;
}
