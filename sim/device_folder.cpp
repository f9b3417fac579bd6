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

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The entry of `folder` that the ANSI `name` means, or the name as it would be created. The name
// as spelt wins; only a name not on disk so needs the folder's index.
fs::path FindInFolder(const fs::path& folder, const std::string& name, FolderNameIndex* index) {
    fs::path direct = folder / NativeFromAnsi(name);
    if (Exists(direct)) return direct;
    fs::path found = index->Find(folder, name).value_or(fs::path());
    return found.empty() ? direct : found;
}

std::string ReadDriveLetters(const fs::path& root) {
    // Names are checked as the folder spells them: where the file system ignores case a folder
    // "e" is found under "E" too, but only an upper-case name makes a drive.
    std::string letters;
    std::error_code error;
    fs::directory_iterator entries(root, error);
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
    // A drive that is a link to a folder elsewhere stays a drive while the link stands, even
    // when the folder it leads to goes: the root's stamp does not move for that.
    std::optional<FolderStamp> stamp = ReadFolderStamp(root_);
    if (stamp && letters_ && *stamp == lettersStamp_) return *letters_;
    std::string letters = ReadDriveLetters(root_);
    // Kept only when nothing changed the root while it was read.
    letters_.reset();
    if (stamp && ReadFolderStamp(root_) == stamp) {
        letters_ = letters;
        lettersStamp_ = *stamp;
    }
    return letters;
}

bool DeviceFolder::HasDrive(char letter) const {
    return letter >= 'A' && letter <= 'Z' && DriveLetters().find(letter) != std::string::npos;
}

fs::path DeviceFolder::DriveFolder(char letter) const {
    return root_ / fs::path(std::string(1, letter));
}

uint64_t DeviceFolder::BytesUsed(char letter) const {
    return usage_.BytesOf(DriveFolder(letter));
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
    for (const std::string& name : names)
        if (name.empty() || name == "." || name == "..") return kInvalidName;
    location->drive = letter;
    location->native = NativeOf(letter, names);
    location->isDriveRoot = names.empty();
    return kOk;
}

fs::path DeviceFolder::NativeOf(char letter, const std::vector<std::string>& names) {
    fs::path native = DriveFolder(letter);
    if (names.empty()) return native;
    // One look at the whole path as spelt: when it is there, so is every name on the way, each
    // as spelt, and each is taken so.
    fs::path folder = native;
    for (size_t i = 0; i + 1 < names.size(); ++i) folder /= NativeFromAnsi(names[i]);
    fs::path spelt = folder / NativeFromAnsi(names.back());
    // A folder indexed already (one that copies go into) answers for every name in it.
    if (names_.Holds(folder))
        if (std::optional<fs::path> found = names_.Find(folder, names.back()))
            return found->empty() ? spelt : *found;
    if (Exists(spelt)) return spelt;
    // Most often only the last name is not there so spelt (a copy's new target), and its folder
    // is.
    if (std::optional<fs::path> found = names_.Find(folder, names.back()))
        return found->empty() ? spelt : *found;
    for (const std::string& name : names) native = FindInFolder(native, name, &names_);
    return native;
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
