// How long the panel's own path may grow.
#pragma once

#include "far/plugin_interface.h"

// The listing pattern adds "*.*" to the current path and must still fit a 260-byte path, so the
// current path stops three characters short of the host's 259.
constexpr size_t kMaxCurrentPathLength = kFarPathSize - 1 - 3;
