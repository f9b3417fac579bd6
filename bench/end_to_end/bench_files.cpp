/*
 * Writes the files and folders that the end-to-end runs need, and counts the files that arrived.
 * Functions that make something return false and put a reason in `error`, leaving behind whatever
 * was already written. Small files go through WriteWholeFile in one piece, while a large one is
 * generated and written block by block, so its size does not decide the memory used.
 */
#include "bench/end_to_end/bench_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kNameSize = 64;
constexpr size_t kLargeFileBlock = 1 << 20;
// mkdtemp requires the name to end in these six X's, which it replaces.
constexpr char kTemplateTail[] = "-XXXXXX";
constexpr char kSettingsFileName[] = "device.toml";
constexpr char kUnlimitedLink[] = "[link]\nbytes_per_second = 0\n";

}  // namespace

bool WriteWholeFile(const fs::path& path, const std::string& content, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so a write that fails only now, on a full disk for example,
    // still shows in the check below. A failed open or write has left the stream in its failed
    // state too.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool MakeNumberedFiles(const fs::path& folder, const char* nameFormat, int first, int count,
                       int bytes, std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        error = "cannot make " + folder.string() + ": " + code.message();
        return false;
    }
    for (int i = first; i < first + count; ++i) {
        char name[kNameSize];
        std::snprintf(name, sizeof name, nameFormat, i);
        // One letter repeated through the file, chosen by its number: 0 gives 'a', 25 gives 'z'
        // and 26 gives 'a' again.
        std::string content(static_cast<size_t>(bytes), static_cast<char>('a' + i % 26));
        if (!WriteWholeFile(folder / name, content, error)) return false;
    }
    return true;
}

bool WriteUnlimitedLinkSettings(const fs::path& deviceRoot, std::string& error) {
    std::error_code code;
    // `code` only keeps this call from throwing; if the folder could not be made, the write below
    // fails and reports it.
    fs::create_directories(deviceRoot, code);
    return WriteWholeFile(deviceRoot / kSettingsFileName, kUnlimitedLink, error);
}

bool MakeLargeFile(const fs::path& path, uint64_t bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::vector<uint64_t> block(kLargeFileBlock / sizeof(uint64_t));
    // The seed must not be zero, since xorshift would then yield nothing but zeros. Being fixed,
    // it gives the same bytes on every run.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (uint64_t written = 0; out && written < bytes;) {
        for (uint64_t& word : block) {  // xorshift: cheap, and no two blocks alike
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        // The last block is cut to what remains: 2.5 MiB is written as 1 MiB, 1 MiB and 0.5 MiB.
        uint64_t size = std::min<uint64_t>(kLargeFileBlock, bytes - written);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(size));
        written += size;
    }
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool MakeTemporaryFolder(const fs::path& parent, const std::string& prefix, fs::path& made,
                         std::string& error) {
    std::string pattern = (parent / (prefix + kTemplateTail)).string();
    // mkdtemp writes the final name over the pattern, so it needs a writable buffer with its own
    // terminating null.
    std::vector<char> writable(pattern.begin(), pattern.end());
    writable.push_back('\0');
    if (mkdtemp(writable.data()) == nullptr) {
        error = "cannot make a temporary folder in " + parent.string();
        return false;
    }
    made = fs::path(writable.data());
    return true;
}

int WholeFilesIn(const fs::path& folder, uintmax_t bytes) {
    int count = 0;
    std::error_code code;
    // With `code` given, a folder that cannot be opened yields an empty range, and the result is
    // 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code))
        if (entry.is_regular_file() && entry.file_size() == bytes) ++count;
    return count;
}
