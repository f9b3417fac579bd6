/*
 * Gives the same file facts from Win32 attribute calls and the standard directory iterators. Sizes
 * and times arrive as two 32-bit halves and are joined; write times are already FILETIME values
 * and need no conversion. Both the folder reader and the folder stamp are built on the single-file
 * reader. No change reports are used, so the watched count declines and its caller falls back to
 * the plain walk.
 */
#include <io.h>

#include "platform/win32.h"
#include "sim/file_facts.h"

namespace sim {

namespace {

// The high half is widened before the shift, since a 32-bit value cannot be shifted by 32. High 1
// and low 5 give 4294967301.
uint64_t Join(DWORD high, DWORD low) {
    return (static_cast<uint64_t>(high) << 32) | low;
}

}  // namespace

std::optional<FileFacts> ReadFileFacts(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    FileFacts facts;
    facts.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.isRegular = !facts.isDirectory && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    facts.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.size = facts.isDirectory ? 0 : Join(data.nFileSizeHigh, data.nFileSizeLow);
    facts.lastWriteFileTime =
        Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
    return facts;
}

// The handle still belongs to the descriptor, so it is not closed here. The write time parameter
// is left untouched, as the facts already hold the time in full.
std::optional<FileFacts> ReadOpenFileFacts(int descriptor, timespec*) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    BY_HANDLE_FILE_INFORMATION data;
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &data))
        return std::nullopt;
    FileFacts facts;
    facts.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A console or a pipe has no file information, so what answers is a file on a disk.
    facts.isRegular = !facts.isDirectory;
    facts.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.size = facts.isDirectory ? 0 : Join(data.nFileSizeHigh, data.nFileSizeLow);
    facts.lastWriteFileTime =
        Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime);
    return facts;
}

bool ReadFolderEntries(const std::filesystem::path& folder, std::vector<NamedFacts>* entries,
                       std::error_code* error) {
    entries->clear();
    error->clear();
    std::filesystem::directory_iterator walk(folder, *error);
    if (*error) return false;
    for (auto it = std::filesystem::begin(walk); it != std::filesystem::end(walk);
         it.increment(*error)) {
        if (*error) return false;
        // An entry whose facts cannot be read is left out without failing the listing.
        if (std::optional<FileFacts> facts = ReadFileFacts(it->path()))
            entries->push_back({it->path().filename(), *facts});
    }
    // An increment that fails turns the iterator into the end iterator, so the loop simply stops;
    // this check keeps a listing cut short from passing as whole.
    return !*error;
}

// Links to folders are not entered, as the recursive iterator does not follow them unless asked.
// If the walk breaks off, what was counted up to then is returned.
uint64_t BytesBelow(const std::filesystem::path& folder) {
    uint64_t total = 0;
    std::error_code error;
    std::filesystem::recursive_directory_iterator walk(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    if (error) return 0;
    for (auto it = std::filesystem::begin(walk); it != std::filesystem::end(walk);
         it.increment(error)) {
        if (error) break;
        // Kept apart from the walk's own error, so that one unreadable file is passed over and the
        // walk goes on.
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            uintmax_t size = it->file_size(sizeError);
            if (!sizeError) total += size;
        }
    }
    return total;
}

bool WatchedBytesBelow(const std::filesystem::path&, FolderWatch&, std::vector<int>*,
                       uint64_t* bytes) {
    // No reports of changes here: the bytes are counted afresh every time.
    *bytes = 0;
    return false;
}

// Device and inode stay 0, so two stamps here differ only by the last write time.
std::optional<FolderStamp> ReadFolderStamp(const std::filesystem::path& path) {
    std::optional<FileFacts> facts = ReadFileFacts(path);
    if (!facts) return std::nullopt;
    FolderStamp stamp;
    stamp.changeTime = facts->lastWriteFileTime;
    return stamp;
}

}  // namespace sim
