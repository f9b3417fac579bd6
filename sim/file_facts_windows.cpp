#include <io.h>

#include "platform/win32.h"
#include "sim/file_facts.h"

namespace sim {

namespace {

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

std::optional<FolderStamp> ReadFolderStamp(const std::filesystem::path& path) {
    std::optional<FileFacts> facts = ReadFileFacts(path);
    if (!facts) return std::nullopt;
    FolderStamp stamp;
    stamp.changeTime = facts->lastWriteFileTime;
    return stamp;
}

}  // namespace sim
