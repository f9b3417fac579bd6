// What a directory entry record says about a file, read from the file system.
#pragma once

#include <time.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/folder_watch.h"

namespace sim {

struct FileFacts {
    bool isDirectory = false;
    bool isRegular = false;  // a plain file: not a folder, a device or a pipe
    bool readOnly = false;
    uint64_t size = 0;
    // 100-nanosecond intervals since 1601-01-01 UTC, as a Windows FILETIME counts.
    uint64_t lastWriteFileTime = 0;
};

// Links are followed. Empty when the entry cannot be read.
std::optional<FileFacts> ReadFileFacts(const std::filesystem::path& path);

// The same for a file open as the C library's `descriptor`; where the system keeps the last
// write time more finely than a FILETIME (Linux), `writeTime` is given it as it is kept.
std::optional<FileFacts> ReadOpenFileFacts(int descriptor, timespec* writeTime);

struct NamedFacts {
    std::filesystem::path name;
    FileFacts facts;
};

// The entries of `folder` with their facts, each looked at from the open folder rather than by
// its whole path again, links followed; an entry that cannot be looked at (a dangling link) is
// left out. False, with the reason in `error`, when the folder cannot be read whole.
bool ReadFolderEntries(const std::filesystem::path& folder, std::vector<NamedFacts>* entries,
                       std::error_code* error);

// The bytes of the regular files in `folder` and below, a link to a file counted as its target;
// links to folders are not entered, and a folder that cannot be read counts nothing.
uint64_t BytesBelow(const std::filesystem::path& folder);

// The same, with `watch` told to report every change to every folder below (names and facts)
// before it is read, the watches' numbers added to `watches`. False when a watch cannot be made,
// a folder cannot be read, or the tree holds what may change size without a report from any of
// its folders: a link (what it names may lie elsewhere), or a file with more than one name (it
// may be written through another).
bool WatchedBytesBelow(const std::filesystem::path& folder, FolderWatch& watch,
                       std::vector<int>* watches, uint64_t* bytes);

// Which folder a path leads to, and when it last changed.
struct FolderStamp {
    // Moves whenever an entry of the folder is made, removed or renamed: the time of its last
    // change as finely as the system keeps it. On Linux the status change time in nanoseconds,
    // which no program can set back (a copy that restores the folder's write time still moves
    // it); on Windows the last write time.
    uint64_t changeTime = 0;
    // The folder itself, told from another made later at the same path (Linux; 0 on Windows).
    uint64_t device = 0;
    uint64_t inode = 0;

    bool SameFolder(const FolderStamp& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FolderStamp& other) const {
        return SameFolder(other) && changeTime == other.changeTime;
    }
    bool operator!=(const FolderStamp& other) const { return !(*this == other); }
};

// Links are followed; empty when the folder cannot be read.
std::optional<FolderStamp> ReadFolderStamp(const std::filesystem::path& path);

}  // namespace sim
