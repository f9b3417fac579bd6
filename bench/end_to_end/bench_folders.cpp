#include "bench/end_to_end/bench_folders.h"

#include <string>
#include <system_error>

#include "bench/end_to_end/bench_files.h"

namespace fs = std::filesystem;

const char kListedFolderName[] = "ListedFolder";
const char kReceivingFolderName[] = "Received";

namespace {

constexpr char kFolderPrefix[] = "trellon-bench-e2e";
constexpr char kDriveC[] = "C";
constexpr char kPcFolderName[] = "pc-outgoing";
constexpr char kDeviceFolderName[] = "device";
// Long names with a space, as documents on a handheld are named. The number leads, so that each
// name's 8.3 form is its own at the first try and the profile shows the common case; names that
// share their first six characters are listed beside their goal (goal_steps.cpp).
constexpr char kListedNameFormat[] = "%05d Memo.txt";
constexpr char kPcNameFormat[] = "%04d Report.txt";

}  // namespace

BenchFolders::~BenchFolders() {
    if (root_.empty() || keep_) return;
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

bool BenchFolders::Make(const fs::path& parent, const BenchFolderSizes& sizes, std::string& error) {
    if (!MakeTemporaryFolder(parent, kFolderPrefix, root_, error)) return false;

    std::error_code code;
    fs::create_directories(ReceivingFolderOnDisk(), code);
    if (code) {
        error = "cannot make " + ReceivingFolderOnDisk().string() + ": " + code.message();
        return false;
    }
    return WriteUnlimitedLinkSettings(DeviceFolder(), error) &&
           MakeNumberedFiles(ListedFolderOnDisk(), kListedNameFormat, 0, sizes.ListedFiles,
                             sizes.FileBytes, error) &&
           MakeNumberedFiles(PcFolder(), kPcNameFormat, 0, sizes.PcFiles, sizes.FileBytes, error);
}

fs::path BenchFolders::DeviceFolder() const {
    return root_ / kDeviceFolderName;
}

fs::path BenchFolders::PcFolder() const {
    return root_ / kPcFolderName;
}

fs::path BenchFolders::ListedFolderOnDisk() const {
    return DeviceFolder() / kDriveC / kListedFolderName;
}

fs::path BenchFolders::ReceivingFolderOnDisk() const {
    return DeviceFolder() / kDriveC / kReceivingFolderName;
}
