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

}  // namespace sim
