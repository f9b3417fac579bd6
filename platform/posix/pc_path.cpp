// PC paths on Linux: drive letters stand for folders as wine maps them, names are in the ANSI
// code page on the PC side and in UTF-8 on the native side.
#include "platform/pc_path.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

#include "platform/posix/ansi_code_page.h"
#include "platform/posix/current_directory.h"
#include "platform/posix/drive_map.h"
#include "platform/posix/full_pc_path.h"
#include "platform/posix/iconv_text.h"
#include "platform/posix/pc_name_index.h"
#include "platform/posix/pc_path_mapping.h"

namespace {

constexpr char kNativeSeparator = '/';
constexpr char kPcSeparator = '\\';
constexpr char kNativeCode[] = "UTF-8";
constexpr char kHereName[] = ".";
constexpr char kParentName[] = "..";

// A name that does not convert (a byte the code page leaves undefined, a native name that is
// not UTF-8 or has no ANSI form) is kept as it is, so that it still names its file.
std::string NativeName(const std::string& ansiName) {
    return ConvertText(AnsiCodePageName(), kNativeCode, ansiName).value_or(ansiName);
}

std::string AnsiName(const std::string& nativeName) {
    return ConvertText(kNativeCode, AnsiCodePageName(), nativeName).value_or(nativeName);
}

std::string JoinNative(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == kNativeSeparator) return folder + name;
    return folder + kNativeSeparator + name;
}

bool Exists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

bool IsFolder(const std::string& path, struct stat& status) {
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// `name` as the folder spells it, whatever the case of its ASCII letters (see pc_name_index.h);
// a name in a folder that is not there stays as it is.
std::string SpellingIn(const std::string& folder, const std::string& name) {
    struct stat status;
    return IsFolder(folder, status) ? SpellingInPcFolder(folder, status, name) : name;
}

// "/a/./b//../c" -> "/a/c"; a relative path hangs from the current directory.
std::vector<std::string> TidyNativeNames(const std::string& nativePath) {
    std::string absolute = nativePath;
    if (absolute.empty() || absolute[0] != kNativeSeparator)
        absolute = JoinNative(NativeCurrentDirectory(), nativePath);
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= absolute.size()) {
        size_t end = absolute.find(kNativeSeparator, start);
        if (end == std::string::npos) end = absolute.size();
        std::string name = absolute.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == kHereName) continue;
        if (name == kParentName) {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(name);
    }
    return names;
}

}  // namespace

std::string NativePathOf(const FullPcPath& path) {
    FullPcPath utf8 = path;
    for (std::string& component : utf8.components) component = NativeName(component);
    return NativePathOfUtf8Names(utf8);
}

std::string NativePathOfUtf8Names(const FullPcPath& path) {
    const std::string drive = FolderOfDrive(path.drive);
    if (drive.empty() || path.components.empty()) return drive;
    // One look at the whole path as spelt: when it is there, so is every name on the way, each
    // as spelt, and each is taken so.
    std::string folder = drive;
    for (size_t i = 0; i + 1 < path.components.size(); ++i)
        folder = JoinNative(folder, path.components[i]);
    const std::string& last = path.components.back();
    // A folder indexed already (one that copies go into) answers for every name in it.
    if (std::optional<std::string> spelling = SpellingInIndexedPcFolder(folder, last))
        return JoinNative(folder, *spelling);
    const std::string spelt = JoinNative(folder, last);
    if (Exists(spelt)) return spelt;
    // Most often only the last name is not there so spelt (a copy's new target), and its folder
    // is.
    struct stat status;
    if (IsFolder(folder, status))
        return JoinNative(folder, SpellingInPcFolder(folder, status, last));
    std::string native = drive;
    for (const std::string& component : path.components)
        native = JoinNative(native, SpellingIn(native, component));
    return native;
}

std::optional<FullPcPath> CurrentPcDirectoryFor(const std::string& pcPath) {
    if (!NeedsCurrentDirectory(pcPath)) return std::nullopt;
    return MakeFullPcPath(CurrentPcDirectory(), std::nullopt);
}

std::optional<FullPcPath> CurrentPcDirectoryInUtf8For(const std::string& pcPath) {
    std::optional<FullPcPath> current = CurrentPcDirectoryFor(pcPath);
    if (current)
        for (std::string& component : current->components) component = NativeName(component);
    return current;
}

std::string NativePathFromPc(const std::string& pcPath) {
    std::optional<FullPcPath> full = MakeFullPcPath(pcPath, CurrentPcDirectoryFor(pcPath));
    return full ? NativePathOf(*full) : std::string();
}

std::string PcPathFromNative(const std::string& nativePath) {
    if (nativePath.empty()) return {};
    std::string absolute;
    std::vector<std::string> names = TidyNativeNames(nativePath);
    for (const std::string& name : names) absolute += kNativeSeparator + name;
    if (absolute.empty()) absolute = kNativeSeparator;

    std::optional<DrivePlace> place = DriveHolding(absolute);
    if (!place) return {};
    std::string pc{place->letter, ':', kPcSeparator};
    for (char c : AnsiName(place->relative)) pc += c == kNativeSeparator ? kPcSeparator : c;
    return pc;
}
