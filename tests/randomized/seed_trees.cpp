/*
 * Builds on disk the trees a session starts from, taking its random choices from the generator the
 * caller lends it. MakeSeedTrees binds its arguments into a TreeMaker, whose Make fills both
 * drives and the PC folder through the recursive FillFolder, then adds long paths, look-alikes and
 * perhaps a fault setting. The order of draws is part of the outcome: one draw more or less
 * changes what follows, in the trees and in the caller's later draws.
 */
#include "tests/randomized/seed_trees.h"

#include <cctype>
#include <fstream>
#include <string>

#include "tests/randomized/tree_snapshot.h"

namespace randomized {

namespace {

constexpr size_t kLongChainFolder = 100;  // two of them make a 204-character device path
constexpr int kLongSerialBase = 900;

std::string Lowered(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

struct TreeMaker {
    const fs::path& deviceRoot;
    const fs::path& pcRoot;
    const SessionOptions& options;
    const NamePools& pools;
    const uint64_t seed;
    Random& random;
    uint64_t fileSerial = 0;

    void Make();
    void FillFolder(const fs::path& folder, int depth, bool device);
    void AddLongPaths(const fs::path& drive);
    bool TakeName(const fs::path& folder, const fs::path& name);
    void WriteNewFile(const fs::path& path, size_t size);
    size_t RandomSize();
};

// The weights add up to 100, so they read as percentages. A roll of 70, for example, loses 8, then
// 55, and the remaining 7 is under 20: index 2, a size of 800 to 5999.
size_t TreeMaker::RandomSize() {
    switch (random.Weighted({8, 55, 20, 9, 8})) {
        case 0:
            return 0;
        case 1:
            return 1 + static_cast<size_t>(random.Below(800));
        case 2:
            return 800 + static_cast<size_t>(random.Below(5200));
        case 3:
            return 65535 + static_cast<size_t>(random.Below(3));  // around one chunk
        default:
            return 70000 + static_cast<size_t>(random.Below(90000));  // several chunks
    }
}

void TreeMaker::WriteNewFile(const fs::path& path, size_t size) {
    // Binary mode keeps newline bytes from growing into two on Windows, which would change the
    // size. An existing file is emptied, so callers first make sure that the name is free.
    std::ofstream out(path, std::ios::binary);
    out << FileBytes(seed, ++fileSerial, size);
}

// False when the folder already holds the name (in any case of its letters, as the PC and the
// device find names).
bool TreeMaker::TakeName(const fs::path& folder, const fs::path& name) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (Lowered(entry.path().filename().generic_u8string()) == Lowered(name.generic_u8string()))
            return false;
    return true;
}

void TreeMaker::FillFolder(const fs::path& folder, int depth, bool device) {
    const std::vector<fs::path>& files = device ? pools.files : pools.pcFiles;
    const int fileCount = (depth == 0 ? 4 : 1) + random.Below(depth == 0 ? 5 : 4);
    for (int i = 0; i < fileCount; ++i) {
        fs::path name = random.Pick(files);
        if (TakeName(folder, name)) WriteNewFile(folder / name, RandomSize());
    }
    // Folders at depth 2 hold files only, and no look-alike pairs either. Drive D starts at depth
    // 1 and so has one level of folders.
    if (depth >= 2) return;
    const int folderCount = depth == 0 ? 2 + random.Below(3) : random.Below(3);
    for (int i = 0; i < folderCount; ++i) {
        fs::path name = random.Pick(device ? pools.folders : pools.pcFolders);
        if (!TakeName(folder, name)) continue;
        fs::create_directory(folder / name);
        if (!random.Percent(15)) FillFolder(folder / name, depth + 1, device);
    }
    if (device && !pools.deviceLookAlikes.empty() && (depth == 0 || random.Percent(30))) {
        // Both names of a pair side by side, of different sizes so that the listing tells them
        // apart.
        const auto& pair = random.Pick(pools.deviceLookAlikes);
        // Both names are checked before either is written, so a pair goes in whole or not at all.
        // The second file is 1 to 500 bytes larger.
        if (TakeName(folder, pair.first) && TakeName(folder, pair.second)) {
            size_t size = 1 + static_cast<size_t>(random.Below(3000));
            WriteNewFile(folder / pair.first, size);
            WriteNewFile(folder / pair.second, size + 1 + static_cast<size_t>(random.Below(500)));
        }
    }
}

// A chain of two long folders reaching a 204-character device path, holding names that end
// around the 259-character limit of a path: files, a folder the panel can still enter, and a
// folder whose own path fits while its listing pattern does not.
void TreeMaker::AddLongPaths(const fs::path& drive) {
    int serial = kLongSerialBase;
    fs::path chain = drive / LongName(kLongChainFolder, serial++, true);
    chain /= LongName(kLongChainFolder, serial++, true);
    fs::create_directories(chain);
    const size_t chainLength = 3 + kLongChainFolder + 1 + kLongChainFolder;  // "C:\" ...
    // A name gets what the chain and one backslash leave: 250 - 204 - 1 = 45 characters for the
    // shortest, 57 for the longest. The running serial keeps the names distinct, so TakeName is
    // not needed.
    for (size_t pathLength : {250, 256, 258, 259, 260, 262}) {
        if (random.Percent(40)) continue;
        WriteNewFile(chain / LongName(pathLength - chainLength - 1, serial++, false), RandomSize());
    }
    // A pattern ending such as "\*" adds two characters: 255 becomes 257 and fits in 259, 258
    // becomes 260 and does not.
    for (size_t pathLength : {255, 258}) {
        fs::path folder = chain / LongName(pathLength - chainLength - 1, serial++, true);
        fs::create_directory(folder);
        WriteNewFile(folder / "inner.txt", 1 + static_cast<size_t>(random.Below(500)));
    }
    for (size_t length : {200, 230})
        if (random.Percent(60))
            WriteNewFile(drive / LongName(length, serial++, false), RandomSize());
}

void TreeMaker::Make() {
    fs::create_directories(deviceRoot / "C");
    fs::create_directories(deviceRoot / "D");
    fs::create_directories(pcRoot);
    FillFolder(deviceRoot / "C", 0, true);
    FillFolder(deviceRoot / "D", 1, true);
    FillFolder(pcRoot, 0, false);
    if (options.Has("long") && PlatformHoldsLongPaths()) {
        AddLongPaths(deviceRoot / "C");
        WriteNewFile(
            pcRoot / LongName(200 + static_cast<size_t>(random.Below(30)), kLongSerialBase, false),
            RandomSize());
    }
    for (const auto& pair : pools.pcLookAlikes) {
        if (!random.Percent(70)) continue;
        if (TakeName(pcRoot, pair.first))
            WriteNewFile(pcRoot / pair.first, 1 + static_cast<size_t>(random.Below(900)));
        // Sizes of 1000 to 1899 here and 1 to 900 above cannot meet, so the size alone tells the
        // two files apart.
        if (!pair.second.empty() && TakeName(pcRoot, pair.second))
            WriteNewFile(pcRoot / pair.second, 1000 + static_cast<size_t>(random.Below(900)));
    }
    // The percentage is drawn only with the option on, so the same options are needed to get the
    // same later draws.
    if (options.Has("faults") && random.Percent(12)) {
        // A device that fails part-way through writing every transfer past a size.
        std::ofstream settings(deviceRoot / kSettingsFile);
        settings << "[faults]\nwrite_fail = { after_bytes = " << 1000 + random.Below(150000)
                 << ", code = " << (random.Percent(50) ? 112 : 5) << " }\n";
    }
}

}  // namespace

void MakeSeedTrees(const fs::path& deviceRoot, const fs::path& pcRoot,
                   const SessionOptions& options, const NamePools& pools, uint64_t seed,
                   Random& random) {
    TreeMaker maker{deviceRoot, pcRoot, options, pools, seed, random};
    maker.Make();
}

}  // namespace randomized
