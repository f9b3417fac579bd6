/*
 * Makes a new, uniquely named folder under a given base, by one of two routes chosen at compile
 * time. On Windows, names are drawn from a seeded generator until one can be created; elsewhere
 * mkdtemp picks the name and creates the folder in one step. Either way creation itself is the
 * test for a free name, so no other process can take it between a check and its use.
 */
#include "host/pc/fresh_folder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/pc/native_path.h"
#include "platform/win32.h"

#ifndef _WIN32
#include <stdlib.h>
#endif

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

constexpr int kNameCharacters = 6;
constexpr int kAttempts = 1000;
const wchar_t kNameAlphabet[] = L"abcdefghijklmnopqrstuvwxyz0123456789";

// splitmix64: well spread even for seeds that differ in a few bits.
std::uint64_t NextRandom(std::uint64_t& state) {
    // The state advances through the reference, so each retry draws a different number.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

fs::path MakeFreshFolder(const fs::path& base, const std::string& prefix, std::string* error) {
    // The names need not be secret, only different between runs: the process id and the clock
    // make them so, and CreateDirectory refuses a name that is taken.
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    std::uint64_t state = (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^
                          static_cast<std::uint64_t>(counter.QuadPart) ^ GetTickCount64();
    std::wstring widePrefix = PathFromUtf8(prefix).wstring();
    // The array ends in a null character, which must not be drawn: 37 elements less one leaves 36.
    const std::size_t alphabetSize = sizeof kNameAlphabet / sizeof kNameAlphabet[0] - 1;
    DWORD lastError = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::wstring name = widePrefix;
        std::uint64_t bits = NextRandom(state);
        // Reads the number as base-36 digits, lowest first: 37 gives 'b' (37 % 36 = 1), then 'b'
        // (37 / 36 = 1), then 'a' four times.
        for (int i = 0; i < kNameCharacters; ++i, bits /= alphabetSize)
            name += kNameAlphabet[bits % alphabetSize];
        fs::path candidate = base / name;
        if (CreateDirectoryW(candidate.c_str(), nullptr)) return candidate;
        lastError = GetLastError();
        // Only a taken name is worth another try; a missing or write-protected base would fail for
        // every name.
        if (lastError != ERROR_ALREADY_EXISTS) break;
    }
    if (error)
        *error = "cannot make a folder in " + Utf8FromPath(base) + " (error " +
                 std::to_string(lastError) + ")";
    return fs::path();
}

#else

fs::path MakeFreshFolder(const fs::path& base, const std::string& prefix, std::string* error) {
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        if (error)
            *error = "cannot make a folder in " + Utf8FromPath(base) + ": " + std::strerror(errno);
        return fs::path();
    }
    return fs::path(buffer.data());
}

#endif
