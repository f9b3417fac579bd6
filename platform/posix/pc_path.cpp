// PC paths on Linux: drive letters stand for folders as wine maps them, names are in the ANSI
// code page on the PC side and in UTF-8 on the native side.
#include "platform/pc_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/posix/ansi_code_page.h"
#include "platform/posix/current_directory.h"
#include "platform/posix/drive_map.h"
#include "platform/posix/full_pc_path.h"
#include "platform/posix/iconv_text.h"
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

// Windows finds "Readme.TXT" when the disk holds "readme.txt"; so does wine, and so do we for
// the ASCII letters.
std::string SpellingOnDisk(const std::string& folder, const std::string& name) {
    if (Exists(JoinNative(folder, name))) return name;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) return name;
    while (const dirent* entry = readdir(listing.get())) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) return entry->d_name;
    }
    return name;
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
    std::string native = FolderOfDrive(path.drive);
    if (native.empty()) return native;
    for (const std::string& component : path.components)
        native = JoinNative(native, SpellingOnDisk(native, component));
    return native;
}

std::optional<FullPcPath> CurrentPcDirectoryInUtf8() {
    std::optional<FullPcPath> current = MakeFullPcPath(CurrentPcDirectory(), std::nullopt);
    if (current)
        for (std::string& component : current->components) component = NativeName(component);
    return current;
}

std::string NativePathFromPc(const std::string& pcPath) {
    std::optional<FullPcPath> current = MakeFullPcPath(CurrentPcDirectory(), std::nullopt);
    std::optional<FullPcPath> full = MakeFullPcPath(pcPath, current);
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
