// Matching names against listing patterns the way the device does: '*' for any run of
// characters, '?' for one, ASCII letters alike in either case; "*.*" matches every name, with or
// without a dot.
#pragma once

#include <string_view>

namespace sim {

bool MatchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace sim
