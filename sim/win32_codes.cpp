/*
 * Turns a standard library error into the HRESULT codes used here, going through errno values
 * where the error is not already a Win32 code.
 */
#include "sim/win32_codes.h"

#include <cerrno>

namespace sim {

namespace {

// Several errno values share one code: a read-only file system and a busy file both become
// kAccessDenied. Values not listed give the caller's fallback.
HRESULT FromErrno(int number, HRESULT fallback) {
    switch (number) {
        case ENOENT:
            return kFileNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EBUSY:
            return kAccessDenied;
        case ENOMEM:
            return kNotEnoughMemory;
        case ENOSPC:
            return kDiskFull;
        case EEXIST:
            return kAlreadyExists;
        case ENOTEMPTY:
            return kDirectoryNotEmpty;
        case ENAMETOOLONG:
            return kNameTooLong;
        case EINVAL:
            return kInvalidParameter;
        default:
            return fallback;
    }
}

}  // namespace

HRESULT Win32CodeFrom(const std::error_code& error, HRESULT fallback) {
    if (!error) return kOk;
#ifdef _WIN32
    // The library reports the system's own codes on Windows: they are already Win32 codes.
    if (error.category() == std::system_category()) return static_cast<HRESULT>(error.value());
#endif
    // Maps a system error to its portable condition, so ENOENT ends as kFileNotFound. Errors
    // without a generic equivalent keep their own category and get the fallback.
    std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category())
        return FromErrno(condition.value(), fallback);
    return fallback;
}

}  // namespace sim
