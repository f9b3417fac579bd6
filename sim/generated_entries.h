// Listing entries with no file on disk behind them, so that a listing can be made as long as the
// device's count allows without the test writing tens of thousands of files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sim {

// Appends the records of `count` empty files named "G0000001.DAT" onwards (already 8.3, so each is
// its own short name) that match `pattern`, dated as `folder` is.
void AppendGeneratedEntries(const std::filesystem::path& folder, const std::string& pattern,
                            uint32_t count, bool unterminatedNames,
                            std::vector<std::vector<uint8_t>>* records);

}  // namespace sim
