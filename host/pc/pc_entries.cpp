/*
 * Reads the facts of files and folders and turns them into the panel items a plug-in receives.
 * ReadFacts has one version per platform, and both fill the same Windows-style attributes, 64-bit
 * size and FILETIMEs, so listing and item building need no platform code. An entry is filled by
 * ReadPcEntry first; PutItemFor then takes the name from its path, not from its UTF-8 name.
 */
#include "host/pc/pc_entries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/pc/native_path.h"
#include "platform/win32.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

bool ReadFacts(const fs::path& path, PcEntry& entry) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.wstring().c_str(), GetFileExInfoStandard, &data)) return false;
    entry.attributes = data.dwFileAttributes;
    // The size arrives as two 32-bit halves; the high one must be widened before the shift or its
    // bits would be lost.
    entry.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    entry.lastWrite = data.ftLastWriteTime;
    entry.creation = data.ftCreationTime;
    entry.lastAccess = data.ftLastAccessTime;
    return true;
}

#else

constexpr uint64_t kFileTimeTicksPerSecond = 10000000;
constexpr uint64_t kTicksPerNanosecondUnit = 100;
constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ULL;

// FILETIME counts 100 ns ticks from 1601, so the Unix epoch, second 0, becomes 11644473600 *
// 10000000 = 116444736000000000. Seconds before 1970 work too: the negative value wraps as
// unsigned and the addition brings it back, -1 giving 11644473599.
FILETIME FileTimeOf(const struct timespec& time) {
    uint64_t ticks =
        (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * kFileTimeTicksPerSecond +
        static_cast<uint64_t>(time.tv_nsec) / kTicksPerNanosecondUnit;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// What wine reports for a Linux file: a folder, or an archive file; read-only when nobody may
// write it.
bool ReadFacts(const fs::path& path, PcEntry& entry) {
    struct stat status;
    // stat follows symbolic links: a link shows its target's facts, and one whose target is gone
    // counts as not existing.
    if (stat(path.c_str(), &status) != 0) return false;
    bool isFolder = S_ISDIR(status.st_mode);
    entry.attributes = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Mode 0444 gives a read-only entry; 0644 does not, as one write bit is enough.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        entry.attributes |= FILE_ATTRIBUTE_READONLY;
    entry.size = isFolder ? 0 : static_cast<uint64_t>(status.st_size);
    entry.lastWrite = FileTimeOf(status.st_mtim);
    // struct stat carries no creation time, so the last write stands in for it.
    entry.creation = FileTimeOf(status.st_mtim);
    entry.lastAccess = FileTimeOf(status.st_atim);
    return true;
}

#endif

}  // namespace

bool ReadPcEntry(const fs::path& path, PcEntry& entry) {
    // Clears what a reused entry held before, so a failed read leaves only path and name set.
    entry = PcEntry{};
    entry.path = path;
    entry.name = Utf8FromPath(path.filename());
    return ReadFacts(path, entry);
}

std::vector<PcEntry> ListPcFolder(const fs::path& folder) {
    std::vector<PcEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        PcEntry entry;
        // An entry that vanishes between the listing and the read is left out.
        if (ReadPcEntry(it->path(), entry)) entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const PcEntry& a, const PcEntry& b) { return a.name < b.name; });
    return entries;
}

PluginPanelItem PutItemFor(const PcEntry& entry, bool selected) {
    PluginPanelItem item;
    // Fields not set below, such as the pointers in the item, must reach the plug-in as zero.
    std::memset(&item, 0, sizeof item);
    FarFindData& data = item.FindData;
    data.dwFileAttributes = entry.attributes;
    // Field by field: the item is 2-byte packed.
    data.ftCreationTime.dwLowDateTime = entry.creation.dwLowDateTime;
    data.ftCreationTime.dwHighDateTime = entry.creation.dwHighDateTime;
    data.ftLastAccessTime.dwLowDateTime = entry.lastAccess.dwLowDateTime;
    data.ftLastAccessTime.dwHighDateTime = entry.lastAccess.dwHighDateTime;
    data.ftLastWriteTime.dwLowDateTime = entry.lastWrite.dwLowDateTime;
    data.ftLastWriteTime.dwHighDateTime = entry.lastWrite.dwHighDateTime;
    // Splits the size again: 5 GiB, 0x140000000, becomes high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.size);
    // A name too long for the field is cut, and still null-terminated.
    std::snprintf(data.cFileName, sizeof data.cFileName, "%s",
                  OemNameOf(entry.path.filename()).c_str());
    item.Flags = selected ? PPIF_SELECTED : 0;
    return item;
}
