// The trees a seed starts from: the device's drives C and D and the PC folder, filled with the
// pools' names and files of many sizes (empty, within one 64 KiB chunk, several chunks),
// look-alike pairs side by side, PC names the ANSI code page lacks, a chain of long paths, and
// now and then a device that fails part-way through writing.
#pragma once

#include <cstdint>
#include <filesystem>

#include "tests/randomized/odd_names.h"
#include "tests/randomized/seeded_random.h"
#include "tests/randomized/session_options.h"

namespace randomized {

// The simulator's settings file in the device's folder; no part of the device's trees.
constexpr char kSettingsFile[] = "device.toml";

void MakeSeedTrees(const std::filesystem::path& deviceRoot, const std::filesystem::path& pcRoot,
                   const SessionOptions& options, const NamePools& pools, uint64_t seed,
                   Random& random);

}  // namespace randomized
