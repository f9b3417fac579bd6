// Files and folders on the PC side as Far's file panel knows them (FindFirstFile's facts), and as
// it hands them to PutFiles: a bare name in the OEM code page, attributes, size and times.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "far/plugin_interface.h"

struct PcEntry {
    std::filesystem::path path;
    std::string name;  // UTF-8
    DWORD attributes = 0;
    uint64_t size = 0;
    FILETIME lastWrite = {0, 0};
    FILETIME creation = {0, 0};
    FILETIME lastAccess = {0, 0};
};

// False when the entry does not exist.
bool ReadPcEntry(const std::filesystem::path& path, PcEntry& entry);

// The entries of a folder, sorted by their UTF-8 names.
std::vector<PcEntry> ListPcFolder(const std::filesystem::path& folder);

// The item as Far builds it for PutFiles; `selected` sets PPIF_SELECTED.
PluginPanelItem PutItemFor(const PcEntry& entry, bool selected);
