/*
 * Walks name and pattern together in one pass, returning to the latest '*' whenever a later
 * character fails to match.
 */
#include "sim/wildcard.h"

namespace sim {

namespace {

constexpr std::string_view kEverything = "*.*";

char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // The loop below would insist on a dot.
    if (pattern == kEverything) return true;
    // Greedy matching with one backtrack point: the last '*' seen.
    size_t n = 0, p = 0;
    size_t starAt = std::string_view::npos, nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            nameAtStar = n;
        } else if (starAt != std::string_view::npos) {
            // The star takes one more character and matching resumes after it. For "*ab" on "aab",
            // the second 'a' fails against 'b', so the star takes the first 'a' and "ab" matches
            // the rest.
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace sim
