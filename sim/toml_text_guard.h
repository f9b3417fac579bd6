// A check made before the TOML reader sees a settings file. The toml++ packaged here (3.3), when
// it meets U+00A1..U+0499, U+2C5E..U+3057 (but U+3000) or U+FB06..U+FEFE where it asks whether a
// character is whitespace, reaches code it marks unreachable: undefined behaviour that fuzzed
// settings files found. Such a file is refused before it gets there. Where exactly the reader asks
// depends on how it recovers from a mistake, so the check cannot tell texts from the rest and looks
// at the whole file.
#pragma once

#include <cstddef>
#include <string_view>

namespace sim {

// The 1-based line of the first character in those ranges (UTF-8), or 0 when there is none.
size_t LineOfUnreadableCharacter(std::string_view text);

}  // namespace sim
