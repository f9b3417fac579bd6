// The entry records of one device folder, as ListDirectory hands them out: folders first, then
// files, each group in name order (ASCII letters alike in either case, then by bytes, so that the
// order never depends on the file system's).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace sim {

// Records of the entries of `folder` whose ANSI names match `pattern`. kPathNotFound when the
// folder does not exist or is no folder.
HRESULT ListFolder(const std::filesystem::path& folder, const std::string& pattern,
                   bool unterminatedNames, std::vector<std::vector<uint8_t>>* records);

}  // namespace sim
