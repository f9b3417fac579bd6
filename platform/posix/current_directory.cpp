// GetCurrentDirectoryA and SetCurrentDirectoryA in Windows form over the native current folder,
// and GetFileAttributesA, which finds a PC path from it the same way.
#include "platform/posix/current_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/pc_path.h"
#include "platform/posix/full_pc_path.h"
#include "platform/posix/no_exceptions.h"
#include "platform/posix/pc_path_mapping.h"
#include "platform/posix/win32_api.h"

namespace {

// Windows keeps the current directory as the text it was set with ("z:\TMP" stays so); we keep
// that text while the native current folder is still the one it was set for.
struct SpeltDirectory {
    std::string pc;
    std::string native;
};

struct CurrentDirectoryState {
    std::mutex lock;
    std::optional<SpeltDirectory> spelt;
};

CurrentDirectoryState& State() {
    static CurrentDirectoryState state;
    return state;
}

bool IsFolder(const std::string& nativePath) {
    struct stat status;
    return stat(nativePath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Windows tells a missing last name (2) from a missing folder on the way (3).
DWORD MissingPathError(const std::string& nativePath) {
    std::string parent = nativePath.substr(0, nativePath.rfind('/'));
    return IsFolder(parent.empty() ? "/" : parent) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD ErrorForErrno(int error, const std::string& nativePath) {
    switch (error) {
        case ENOENT:
            return MissingPathError(nativePath);
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        default:
            return ERROR_PATH_NOT_FOUND;
    }
}

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace

std::string NativeCurrentDirectory() {
    std::unique_ptr<char, void (*)(void*)> path(getcwd(nullptr, 0), free);
    return path ? std::string(path.get()) : std::string();
}

std::string CurrentPcDirectory() {
    std::string native = NativeCurrentDirectory();
    {
        CurrentDirectoryState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.spelt && state.spelt->native == native) return state.spelt->pc;
    }
    return PcPathFromNative(native);
}

namespace {

DWORD ReadCurrentDirectory(DWORD size, LPSTR buffer) {
    std::string current = CurrentPcDirectory();
    if (current.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    // Too small a buffer is left alone and the size it would need, terminator included, given.
    DWORD needed = static_cast<DWORD>(current.size() + 1);
    if (buffer == nullptr || size < needed) return needed;
    std::memcpy(buffer, current.c_str(), needed);
    return needed - 1;
}

BOOL ChangeCurrentDirectory(LPCSTR path) {
    if (path == nullptr) return Fail(ERROR_INVALID_PARAMETER);
    if (path[0] == '\0') return Fail(ERROR_INVALID_NAME);

    std::optional<FullPcPath> full = MakeFullPcPath(path, CurrentPcDirectoryFor(path));
    if (!full) return Fail(ERROR_PATH_NOT_FOUND);
    std::string native = NativePathOf(*full);
    if (native.empty()) return Fail(ERROR_PATH_NOT_FOUND);

    struct stat status;
    if (stat(native.c_str(), &status) != 0) return Fail(ErrorForErrno(errno, native));
    if (!S_ISDIR(status.st_mode)) return Fail(ERROR_DIRECTORY);
    if (chdir(native.c_str()) != 0) return Fail(ErrorForErrno(errno, native));

    CurrentDirectoryState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.spelt = SpeltDirectory{FormatPcPath(*full), NativeCurrentDirectory()};
    return TRUE;
}

// Only what the plug-in asks of a PC path: whether it is there, and whether it is a folder.
DWORD ReadAttributes(LPCSTR path) {
    if (path == nullptr || path[0] == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::optional<FullPcPath> full = MakeFullPcPath(path, CurrentPcDirectoryFor(path));
    std::string native = full ? NativePathOf(*full) : std::string();
    struct stat status;
    if (native.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (stat(native.c_str(), &status) != 0) {
        SetLastError(ErrorForErrno(errno, native));
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace

DWORD GetFileAttributesA(LPCSTR path) {
    return WithoutExceptions(INVALID_FILE_ATTRIBUTES, [&] { return ReadAttributes(path); });
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    return WithoutExceptions(0u, [&] { return ReadCurrentDirectory(size, buffer); });
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
    return WithoutExceptions(FALSE, [&] { return ChangeCurrentDirectory(path); });
}
