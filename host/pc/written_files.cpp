/*
 * Writes files on the host's disk, either from given bytes or filled with a repeatable pattern,
 * and can give them a fixed time. Both writers send the content through a stream, close it and
 * then stamp the file. The time is one setting shared by the whole process, so it has to be set
 * before the files it should apply to are written.
 */
#include "host/pc/written_files.h"

#include <fstream>
#include <vector>

#include "host/pc/file_tree.h"
#include "host/pc/native_path.h"
#include "platform/win32.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPatternChunkBytes = 64 * 1024;
// Mixed into each name's seed; xorshift64 needs a seed that is not zero.
constexpr uint64_t kPatternSeed = 0x9E3779B97F4A7C15ULL;

// The seed comes from the last part of the path, so the same name in two folders yields the same
// bytes. A hash equal to kPatternSeed would XOR to zero, hence the fallback.
uint64_t SeedFor(const fs::path& path) {
    std::string name = Utf8FromPath(path.filename());
    uint64_t seed = Fnv1a64(name.data(), name.size()) ^ kPatternSeed;
    return seed != 0 ? seed : kPatternSeed;
}

std::optional<int64_t>& FixedTime() {
    static std::optional<int64_t> time;
    return time;
}

#ifdef _WIN32
constexpr uint64_t kFileTimeTicksPerSecond = 10000000;
constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ULL;

// Time 0 becomes 11644473600 * 10000000 = 116444736000000000 ticks, since FILETIME counts from
// 1601. The backup flag lets a folder be opened as well.
void SetFileTimeTo(const fs::path& path, int64_t unixSeconds) {
    HANDLE file = CreateFileW(path.wstring().c_str(), FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    uint64_t ticks =
        (static_cast<uint64_t>(unixSeconds) + kSecondsFrom1601To1970) * kFileTimeTicksPerSecond;
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    SetFileTime(file, nullptr, &time, &time);
    CloseHandle(file);
}
#else
void SetFileTimeTo(const fs::path& path, int64_t unixSeconds) {
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(unixSeconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}
#endif

uint64_t NextPatternWord(uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

}  // namespace

void SetWrittenFileTime(std::optional<int64_t> unixSeconds) {
    FixedTime() = unixSeconds;
}

void StampWrittenFile(const fs::path& path) {
    if (FixedTime()) SetFileTimeTo(path, *FixedTime());
}

bool WriteHostFile(const fs::path& path, const std::string& bytes, std::string* error) {
    {
        std::ofstream output(path, std::ios::binary | std::ios::trunc);
        if (output) output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!output) {
            if (error) *error = "cannot write the file";
            return false;
        }
    }
    // Stamped after the block has closed the stream: a flush on closing would move the
    // modification time again.
    StampWrittenFile(path);
    return true;
}

bool WritePatternFile(const fs::path& path, uint64_t size, std::string* error) {
    {
        std::ofstream output(path, std::ios::binary | std::ios::trunc);
        std::vector<char> chunk(kPatternChunkBytes);
        uint64_t state = SeedFor(path);
        uint64_t left = size;
        // Size 70000 goes out as 65536 and then 4464 bytes; size 0 skips the loop and leaves an
        // empty file.
        while (output && left > 0) {
            std::size_t count = left < chunk.size() ? static_cast<std::size_t>(left) : chunk.size();
            // The state runs on from chunk to chunk, so a shorter file is the beginning of a
            // longer one of the same name.
            for (std::size_t i = 0; i < count; ++i)
                chunk[i] = static_cast<char>(NextPatternWord(state) >> 56);
            output.write(chunk.data(), static_cast<std::streamsize>(count));
            left -= count;
        }
        if (!output) {
            if (error) *error = "cannot write the file";
            return false;
        }
    }
    StampWrittenFile(path);
    return true;
}
