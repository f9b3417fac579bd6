/*
 * Turns the regular files of one folder into selected panel items. SelectAllFiles collects and
 * sorts the paths first, then ItemOf reads each file's facts with stat and fills the item at the
 * same position. The first file that fails ends the work, with the items before it already filled
 * in.
 */
#include "bench/end_to_end/far_items.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// FILETIME counts 100 ns steps from 1601; Unix time counts seconds from 1970.
constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
constexpr uint64_t kFileTimeStepsPerSecond = 10000000ull;
constexpr uint64_t kNanosecondsPerStep = 100;

// Shifts the time to the 1601 epoch, then scales it to steps. Unix time 0 becomes 11644473600 *
// 10000000 = 116444736000000000 steps, split into two 32-bit halves.
FILETIME FileTimeOf(const timespec& time) {
    uint64_t steps =
        (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * kFileTimeStepsPerSecond +
        static_cast<uint64_t>(time.tv_nsec) / kNanosecondsPerStep;
    FILETIME result;
    result.dwLowDateTime = static_cast<DWORD>(steps);
    result.dwHighDateTime = static_cast<DWORD>(steps >> 32);
    return result;
}

bool ItemOf(const fs::path& file, PluginPanelItem& item, std::string& error) {
    struct stat facts;
    if (stat(file.c_str(), &facts) != 0) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string name = file.filename().string();  // ASCII: the same in every code page
    // `>=` keeps one byte for the terminating null, which the copy below takes along with size() +
    // 1.
    if (name.size() >= sizeof item.FindData.cFileName) {
        error = "name too long for a panel item: " + name;
        return false;
    }
    std::memset(&item, 0, sizeof item);
    FarFindData& data = item.FindData;
    data.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    // stat's ctim is the time of the last status change, which takes the creation time's place
    // here.
    data.ftCreationTime = FileTimeOf(facts.st_ctim);
    data.ftLastAccessTime = FileTimeOf(facts.st_atim);
    data.ftLastWriteTime = FileTimeOf(facts.st_mtim);
    const uint64_t size = static_cast<uint64_t>(facts.st_size);
    // The size is split at 32 bits: 5 GiB (5368709120) gives high 1 and low 1073741824.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
    item.Flags = PPIF_SELECTED;
    item.NumberOfLinks = 1;
    return true;
}

}  // namespace

bool SelectAllFiles(const fs::path& folder, std::vector<PluginPanelItem>& items,
                    std::string& error) {
    std::vector<fs::path> files;
    std::error_code code;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code))
        if (entry.is_regular_file()) files.push_back(entry.path());
    if (code) {
        error = "cannot list " + folder.string() + ": " + code.message();
        return false;
    }
    // A directory iterator promises no order, so the sort makes the items come out the same on
    // each run.
    std::sort(files.begin(), files.end());
    items.assign(files.size(), PluginPanelItem{});
    for (size_t i = 0; i < files.size(); ++i)
        if (!ItemOf(files[i], items[i], error)) return false;
    return true;
}
