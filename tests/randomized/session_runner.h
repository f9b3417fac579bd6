// One seed's session: a device and a PC tree made from the seed, the plug-in started over the
// simulated device as Far starts it, and the seed's steps played and checked one by one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/randomized/odd_names.h"
#include "tests/randomized/session_options.h"
#include "tests/randomized/step_checks.h"

namespace randomized {

struct SeedOutcome {
    bool passed = true;
    int failedStep = 0;  // 1-based; 0 when the session could not start
    std::string startError;
    Violations violations;         // of the failed step
    std::vector<std::string> log;  // one line per step played
};

SeedOutcome RunSeed(const SessionOptions& options, const NamePools& pools, uint64_t seed);

}  // namespace randomized
