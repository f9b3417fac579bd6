// The 8.3 names the device reports beside the long ones, derived from the long name as the
// system derives them: upper case, characters a short name may not hold replaced, and "~N" where
// the name had to be cut or changed, N counting up until the name is unique in its directory.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace sim {

// The longest short name: eight characters, a dot and three more.
constexpr size_t kMaxShortNameLength = 12;

class ShortNamer {
public:
    // The short name of `ansiLongName` (ANSI), unique among the names this namer gave before.
    std::string NameFor(const std::string& ansiLongName);

private:
    std::unordered_set<std::string> taken_;
    // Per stem (the first six characters of the base and the extension, all that the "~N"
    // candidates are made of), the first N not yet tried. Names are never given back, so every
    // candidate below it is still taken and the search may start there instead of at 1: the
    // names stay those of a search from 1, and n names of one stem cost n tries, not n^2/2.
    std::unordered_map<std::string, int> nextTail_;
};

}  // namespace sim
