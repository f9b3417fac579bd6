/*
 * Builds the tree for the goal runs under one new temporary folder: on the device's drive C, a
 * large file, folders of names with a common stem and empty folders to copy into; beside the
 * device folder, the PC's small files and an empty incoming folder. Make has to succeed before the
 * paths are of use, as they all start from the root it sets. The destructor removes the tree
 * unless it is to be kept.
 */
#include "bench/end_to_end/goal_folders.h"

#include <system_error>

#include "bench/end_to_end/bench_files.h"

namespace fs = std::filesystem;

const char kLargeFolderName[] = "Large";

namespace {

constexpr char kFolderPrefix[] = "trellon-bench-goals";
constexpr char kDriveC[] = "C";
constexpr char kDeviceFolderName[] = "device";
constexpr char kPcIncomingName[] = "pc-incoming";
constexpr char kLargeFileName[] = "Large.bin";
// Every name's 8.3 form starts "MEMOBO": the numbers come after the stem, as a camera or a
// dictaphone numbers its files.
constexpr char kSameStemNameFormat[] = "Memo Book %05d.txt";
// The number leads, so names differ within their first characters ("0001 R", "0002 R"), unlike the
// names with a common stem above.
constexpr char kSmallFileNameFormat[] = "%04d Report.txt";

bool MakeFolder(const fs::path& folder, std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) error = "cannot make " + folder.string() + ": " + code.message();
    // A folder that already exists sets no error code, so it counts as success.
    return !code;
}

}  // namespace

std::string SameStemFolderName(int count) {
    return "SameStem" + std::to_string(count);
}

std::string SmallCopyFolderName(int count, int round) {
    return "Into" + std::to_string(count) + "-" + std::to_string(round);
}

GoalFolders::~GoalFolders() {
    // The root is empty until Make has its temporary folder. A Make that fails later leaves it
    // set, so a half-built tree is removed as well.
    if (root_.empty() || keep_) return;
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

bool GoalFolders::Make(const fs::path& parent, std::string& error) {
    if (!MakeTemporaryFolder(parent, kFolderPrefix, root_, error)) return false;
    const fs::path driveC = DeviceFolder() / kDriveC;
    // The order matters: MakeLargeFile makes no folder of its own, so its folder comes first. The
    // chain stops at the first failure, which keeps that step's reason in `error`.
    if (!WriteUnlimitedLinkSettings(DeviceFolder(), error) ||
        !MakeFolder(driveC / kLargeFolderName, error) ||
        !MakeLargeFile(LargeFileOnDisk(), kLargeFileBytes, error) ||
        !MakeFolder(PcIncoming(), error))
        return false;
    for (int count : kSameStemCounts)
        if (!MakeNumberedFiles(driveC / SameStemFolderName(count), kSameStemNameFormat, 1, count,
                               kSmallFileBytes, error))
            return false;
    for (int count : kSmallCopyCounts) {
        if (!MakeNumberedFiles(PcSmallFiles(count), kSmallFileNameFormat, 1, count, kSmallFileBytes,
                               error))
            return false;
        // Each round gets its own empty folder, such as "Into100-1" and "Into100-2" for a count of
        // 100, so no round finds an earlier one's files in its way.
        for (int round = 1; round <= kSmallCopyRounds; ++round)
            if (!MakeFolder(driveC / SmallCopyFolderName(count, round), error)) return false;
    }
    return true;
}

fs::path GoalFolders::DeviceFolder() const {
    return root_ / kDeviceFolderName;
}

fs::path GoalFolders::LargeFileOnDisk() const {
    return DeviceFolder() / kDriveC / kLargeFolderName / kLargeFileName;
}

fs::path GoalFolders::PcIncoming() const {
    return root_ / kPcIncomingName;
}

fs::path GoalFolders::PcSmallFiles(int count) const {
    return root_ / ("pc-" + std::to_string(count));
}
