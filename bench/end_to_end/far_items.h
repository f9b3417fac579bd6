// The items Far hands PutFiles when every file of its PC panel is selected: one per file, in the
// panel's name order, with the attributes, times, size and name the file panel read from disk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "far/plugin_interface.h"

// False, with the reason in `error`, when the folder cannot be read or a name does not fit.
bool SelectAllFiles(const std::filesystem::path& folder, std::vector<PluginPanelItem>& items,
                    std::string& error);
