// The 8.3 names the device reports beside the long ones, derived from the long name as the
// system derives them: upper case, characters a short name may not hold replaced, and "~N" where
// the name had to be cut or changed, N counting up until the name is unique in its directory.
#pragma once

#include <set>
#include <string>

namespace sim {

// The longest short name: eight characters, a dot and three more.
constexpr size_t kMaxShortNameLength = 12;

class ShortNamer {
public:
    // The short name of `ansiLongName` (ANSI), unique among the names this namer gave before.
    std::string NameFor(const std::string& ansiLongName);

private:
    std::set<std::string> taken_;
};

}  // namespace sim
