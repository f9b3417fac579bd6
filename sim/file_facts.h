// What a directory entry record says about a file, read from the file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace sim {

struct FileFacts {
    bool isDirectory = false;
    bool readOnly = false;
    uint64_t size = 0;
    // 100-nanosecond intervals since 1601-01-01 UTC, as a Windows FILETIME counts.
    uint64_t lastWriteFileTime = 0;
};

// Links are followed. Empty when the entry cannot be read.
std::optional<FileFacts> ReadFileFacts(const std::filesystem::path& path);

// A value that moves whenever an entry of the folder at `path` is made, removed or renamed: the
// time of its last change as finely as the system keeps it. On Linux the status change time in
// nanoseconds, which no program can set back (a copy that restores the folder's write time
// still moves it); on Windows the last write time. Links are followed; empty when the folder
// cannot be read.
std::optional<uint64_t> ReadFolderStamp(const std::filesystem::path& path);

}  // namespace sim
