/*
 * Turns PC path text into a drive letter and a list of names by string work alone, without
 * touching the disk. MakeFullPcPath picks the starting point, a bare root or a copy of the current
 * directory, and Walk applies the remaining names to it in order. NeedsCurrentDirectory makes the
 * same split into cases without building a path, so the two must change together.
 */
#include "platform/posix/full_pc_path.h"

#include <cctype>

namespace {

constexpr char kDriveSeparator = ':';
constexpr char kPcSeparator = '\\';
constexpr char kHereName[] = ".";
constexpr char kParentName[] = "..";
constexpr char kIgnoredTrailing[] = ". ";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool StartsWithDrive(const std::string& text) {
    // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
    return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
           text[1] == kDriveSeparator;
}

bool SameDrive(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

// Never returns an empty list, which TrimLastName relies on: "" gives one empty name, and "\a\"
// gives "", "a", "".
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::string name;
    for (char c : text) {
        if (!IsSeparator(c)) {
            name += c;
            continue;
        }
        names.push_back(name);
        name.clear();
    }
    names.push_back(name);
    return names;
}

// Windows drops trailing dots and spaces from the last name: "a.txt." opens "a.txt".
void TrimLastName(std::vector<std::string>& names) {
    std::string& last = names.back();
    if (last == kHereName || last == kParentName) return;
    size_t kept = last.find_last_not_of(kIgnoredTrailing);
    // A name of only dots and spaces, such as "...", becomes empty here, and Walk then skips it.
    last.erase(kept == std::string::npos ? 0 : kept + 1);
}

void Walk(FullPcPath& path, const std::string& relative) {
    std::vector<std::string> names = SplitNames(relative);
    TrimLastName(names);
    for (const std::string& name : names) {
        if (name.empty() || name == kHereName) continue;
        if (name == kParentName) {
            if (!path.components.empty()) path.components.pop_back();
            continue;
        }
        path.components.push_back(name);
    }
}

}  // namespace

std::optional<FullPcPath> MakeFullPcPath(const std::string& text,
                                         const std::optional<FullPcPath>& current) {
    if (text.empty()) return std::nullopt;

    FullPcPath path;
    std::string relative;
    if (StartsWithDrive(text)) {
        relative = text.substr(2);
        bool fromRoot = !relative.empty() && IsSeparator(relative[0]);
        // With Z:\tmp current, "Z:a" gives Z:\tmp\a, but "C:a" starts at the root and gives C:\a.
        if (!fromRoot && current && SameDrive(current->drive, text[0])) {
            path = *current;
        } else {
            path.drive = text[0];
        }
    } else if (IsSeparator(text[0])) {
        if (text.size() >= 2 && IsSeparator(text[1])) return std::nullopt;
        if (!current) return std::nullopt;
        path.drive = current->drive;
        // The leading separator can stay: it splits off an empty name, which Walk skips.
        relative = text;
    } else {
        if (!current) return std::nullopt;
        path = *current;
        relative = text;
    }
    Walk(path, relative);
    return path;
}

bool NeedsCurrentDirectory(const std::string& text) {
    if (text.empty()) return false;
    // "Z:" alone is drive-relative too; testing the size first keeps text[2] in range.
    if (StartsWithDrive(text)) return text.size() == 2 || !IsSeparator(text[2]);
    if (IsSeparator(text[0])) return text.size() < 2 || !IsSeparator(text[1]);
    return true;
}

std::string FormatPcPath(const FullPcPath& path) {
    std::string text(1, path.drive);
    text += kDriveSeparator;
    text += kPcSeparator;
    for (size_t i = 0; i < path.components.size(); ++i) {
        if (i > 0) text += kPcSeparator;
        text += path.components[i];
    }
    return text;
}
