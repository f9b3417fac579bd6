#include "sim/short_names.h"

namespace sim {

namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;
constexpr char kReplacement = '_';
constexpr char kTilde = '~';
constexpr int kHighestTail = 999999;
// The most of the base a "~N" name keeps: eight characters less "~1".
constexpr size_t kLongestTailedBase = kBaseLength - 2;
// Characters of a long name that a short one may not hold.
constexpr char kRefusedCharacters[] = "+,;=[] ";

bool Allowed(char c) {
    for (const char* refused = kRefusedCharacters; *refused != '\0'; ++refused)
        if (c == *refused) return false;
    return c != '.';
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper case, refused characters replaced, spaces and dots dropped; `changed` records whether
// anything but the case changed.
std::string CleanNamePiece(const std::string& piece, bool* changed) {
    std::string clean;
    for (char c : piece) {
        if (c == ' ' || c == '.') {
            *changed = true;
            continue;
        }
        if (!Allowed(c)) {
            clean += kReplacement;
            *changed = true;
            continue;
        }
        clean += Upper(c);
    }
    return clean;
}

std::string Join(const std::string& base, const std::string& extension) {
    return extension.empty() ? base : base + "." + extension;
}

}  // namespace

std::string ShortNamer::NameFor(const std::string& ansiLongName) {
    // The extension is what follows the last dot, unless that dot starts the name.
    size_t dot = ansiLongName.rfind('.');
    bool hasExtension = dot != std::string::npos && dot != 0;
    std::string baseText = hasExtension ? ansiLongName.substr(0, dot) : ansiLongName;
    std::string extensionText = hasExtension ? ansiLongName.substr(dot + 1) : std::string();

    bool changed = false;
    std::string base = CleanNamePiece(baseText, &changed);
    std::string extension = CleanNamePiece(extensionText, &changed);
    if (base.empty()) {
        base = std::string(1, kReplacement);
        changed = true;
    }
    if (extension.size() > kExtensionLength) {
        extension.resize(kExtensionLength);
        changed = true;
    }
    if (base.size() > kBaseLength) changed = true;

    if (!changed) {
        std::string name = Join(base.substr(0, kBaseLength), extension);
        if (taken_.insert(name).second) return name;
    }
    int& nextTail =
        nextTail_.try_emplace(Join(base.substr(0, kLongestTailedBase), extension), 1).first->second;
    for (; nextTail <= kHighestTail; ++nextTail) {
        std::string suffix = kTilde + std::to_string(nextTail);
        std::string name = Join(base.substr(0, kBaseLength - suffix.size()) + suffix, extension);
        if (taken_.insert(name).second) {
            ++nextTail;
            return name;
        }
    }
    return Join(base.substr(0, kBaseLength), extension);  // a million clashes: give up on unique
}

}  // namespace sim
