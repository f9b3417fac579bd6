#include "bench/end_to_end/bench_folders.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

const char kListedFolderName[] = "ListedFolder";
const char kReceivingFolderName[] = "Received";

namespace {

constexpr char kFolderTemplate[] = "trellon-bench-e2e-XXXXXX";
constexpr char kDriveC[] = "C";
constexpr char kPcFolderName[] = "pc-outgoing";
constexpr char kDeviceFolderName[] = "device";
// Settings the simulated device reads from its root: a link as fast as the disk, so that the
// copy measures work, not a simulated cable.
constexpr char kSettingsFileName[] = "device.toml";
constexpr char kSettingsText[] = "[link]\nbytes_per_second = 0\n";
// Long names with a space, as documents on a handheld are named. The number leads, so that each
// name's 8.3 form is unique at the first try: for names that share their first six characters the
// simulator's search for a free "~N" grows with the folder, and would be all the listing measured.
constexpr char kListedNameFormat[] = "%05d Memo.txt";
constexpr char kPcNameFormat[] = "%04d Report.txt";
constexpr size_t kNameSize = 32;

bool WriteFile(const fs::path& path, const std::string& content, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool MakeFiles(const fs::path& folder, const char* nameFormat, int count, int bytes,
               std::string& error) {
    std::error_code code;
    fs::create_directories(folder, code);
    if (code) {
        error = "cannot make " + folder.string() + ": " + code.message();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        char name[kNameSize];
        std::snprintf(name, sizeof name, nameFormat, i);
        // Contents differ per file, as real files' do; a byte count the chunked copy takes in one.
        std::string content(static_cast<size_t>(bytes), static_cast<char>('a' + i % 26));
        if (!WriteFile(folder / name, content, error)) return false;
    }
    return true;
}

}  // namespace

BenchFolders::~BenchFolders() {
    if (root_.empty() || keep_) return;
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

bool BenchFolders::Make(const fs::path& parent, const BenchFolderSizes& sizes, std::string& error) {
    std::string pattern = (parent / kFolderTemplate).string();
    std::vector<char> writable(pattern.begin(), pattern.end());
    writable.push_back('\0');
    if (mkdtemp(writable.data()) == nullptr) {
        error = "cannot make a temporary folder in " + parent.string();
        return false;
    }
    root_ = fs::path(writable.data());

    std::error_code code;
    fs::create_directories(ReceivingFolderOnDisk(), code);
    if (code) {
        error = "cannot make " + ReceivingFolderOnDisk().string() + ": " + code.message();
        return false;
    }
    return WriteFile(DeviceFolder() / kSettingsFileName, kSettingsText, error) &&
           MakeFiles(ListedFolderOnDisk(), kListedNameFormat, sizes.ListedFiles, sizes.FileBytes,
                     error) &&
           MakeFiles(PcFolder(), kPcNameFormat, sizes.PcFiles, sizes.FileBytes, error);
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
