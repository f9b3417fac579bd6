#include "sim/device_folder.h"

#include <algorithm>
#include <vector>

#include "sim/native_text.h"
#include "sim/win32_codes.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

constexpr char kDriveSeparator = ':';
constexpr char kPartialSuffix[] = ".trellon-partial";
constexpr char kPartialPrefix[] = "~";
constexpr size_t kLongestPartialStem = 200;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The entry of `folder` that the ANSI `name` means, or the name as it would be created. The name
// as spelt wins; only a name not on disk so needs the folder's index.
fs::path FindInFolder(const fs::path& folder, const std::string& name, FolderNameIndex* index) {
    fs::path direct = folder / NativeFromAnsi(name);
    std::error_code error;
    if (fs::exists(fs::symlink_status(direct, error))) return direct;
    fs::path found = index->Find(folder, name);
    return found.empty() ? direct : found;
}

std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace

std::string DeviceFolder::DriveLetters() const {
    // Names are checked as the folder spells them: where the file system ignores case a folder
    // "e" is found under "E" too, but only an upper-case name makes a drive.
    std::string letters;
    std::error_code error;
    fs::directory_iterator entries(root_, error);
    if (error) return letters;
    for (const fs::directory_entry& entry : entries) {
        const fs::path::string_type name = entry.path().filename().native();
        std::error_code kindError;
        if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z' && entry.is_directory(kindError))
            letters += static_cast<char>(name[0]);
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

bool DeviceFolder::HasDrive(char letter) const {
    return letter >= 'A' && letter <= 'Z' && DriveLetters().find(letter) != std::string::npos;
}

fs::path DeviceFolder::DriveFolder(char letter) const {
    return root_ / fs::path(std::string(1, letter));
}

uint64_t DeviceFolder::BytesUsed(char letter) const {
    uint64_t total = 0;
    std::error_code error;
    fs::recursive_directory_iterator walk(DriveFolder(letter),
                                          fs::directory_options::skip_permission_denied, error);
    if (error) return 0;
    for (auto it = fs::begin(walk); it != fs::end(walk); it.increment(error)) {
        if (error) break;
        std::error_code sizeError;
        if (it->is_regular_file(sizeError)) {
            uintmax_t size = it->file_size(sizeError);
            if (!sizeError) total += size;
        }
    }
    return total;
}

HRESULT DeviceFolder::Resolve(std::string_view ansiPath, DeviceLocation* location) {
    *location = DeviceLocation();
    if (ansiPath.size() < 2 || ansiPath[1] != kDriveSeparator) return kPathNotFound;
    char letter = Upper(ansiPath[0]);
    if (!HasDrive(letter)) return kPathNotFound;
    std::string_view rest = ansiPath.substr(2);
    if (!rest.empty() && !IsSeparator(rest[0]))
        return kInvalidName;  // "C:name" has no meaning here

    // A trailing separator is allowed ("C:\dir\"); an empty name inside is not.
    while (!rest.empty() && IsSeparator(rest.back())) rest.remove_suffix(1);
    std::vector<std::string> names = SplitNames(rest.empty() ? rest : rest.substr(1));
    fs::path native = DriveFolder(letter);
    for (const std::string& name : names) {
        if (name.empty() || name == "." || name == "..") return kInvalidName;
        native = FindInFolder(native, name, &names_);
    }
    location->drive = letter;
    location->native = native;
    location->isDriveRoot = names.empty();
    return kOk;
}

std::string_view PathText(const char* field, size_t fieldSize) {
    size_t length = 0;
    while (length < fieldSize && field[length] != '\0') ++length;
    return std::string_view(field, length);
}

fs::path PartialNameFor(const fs::path& target) {
    // A name near the file system's limit keeps only its start: the partial file must still fit.
    fs::path::string_type stem = target.filename().native();
    if (stem.size() > kLongestPartialStem) stem.resize(kLongestPartialStem);
    fs::path name(stem);
    name += kPartialSuffix;
    return target.parent_path() / (fs::path(kPartialPrefix) += name);
}

bool IsPartialName(const fs::path& name) {
    // Compared in the native spelling: a name with no ANSI form must not stop the check.
    const fs::path::string_type text = name.filename().native();
    const fs::path::string_type suffix = fs::path(kPartialSuffix).native();
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace sim
