/*
 * Reads file facts and folder stamps through stat, turning POSIX times into FILETIME ticks for the
 * facts. The stamp keeps full nanoseconds and uses the status change time instead of the write
 * time.
 */
#include <sys/stat.h>

#include "sim/file_facts.h"

namespace sim {

namespace {

// Seconds from 1601-01-01 to 1970-01-01, and FILETIME ticks per second.
constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
constexpr uint64_t kTicksPerSecond = 10000000ull;
constexpr uint64_t kNanosecondsPerTick = 100;
constexpr uint64_t kNanosecondsPerSecond = 1000000000ull;

uint64_t FileTimeFrom(const timespec& time) {
    // A time before 1601 has no unsigned tick count and becomes 0; without this the sum below
    // would be negative and wrap.
    if (time.tv_sec < -static_cast<int64_t>(kSecondsFrom1601To1970)) return 0;
    uint64_t seconds =
        static_cast<uint64_t>(time.tv_sec + static_cast<int64_t>(kSecondsFrom1601To1970));
    // The remainder is cut to whole ticks: second 0 of 1970 with 250 nanoseconds gives
    // 116444736000000002.
    return seconds * kTicksPerSecond + static_cast<uint64_t>(time.tv_nsec) / kNanosecondsPerTick;
}

}  // namespace

std::optional<FileFacts> ReadFileFacts(const std::filesystem::path& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    FileFacts facts;
    facts.isDirectory = S_ISDIR(status.st_mode);
    // Only the owner's write bit counts: mode 0444 is read-only, 0644 is not.
    facts.readOnly = (status.st_mode & S_IWUSR) == 0;
    facts.size = facts.isDirectory ? 0 : static_cast<uint64_t>(status.st_size);
    facts.lastWriteFileTime = FileTimeFrom(status.st_mtim);
    return facts;
}

std::optional<uint64_t> ReadFolderStamp(const std::filesystem::path& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    // Only compared for equality: the bits of a time before 1970 serve as well as any.
    return static_cast<uint64_t>(status.st_ctim.tv_sec) * kNanosecondsPerSecond +
           static_cast<uint64_t>(status.st_ctim.tv_nsec);
}

}  // namespace sim
