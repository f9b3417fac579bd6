// The bytes of the records the device hands out, laid out as the plug-in reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/file_facts.h"
#include "sim/settings.h"

namespace sim {

struct DriveFacts {
    char letter = 'C';
    uint32_t uniqueId = 0;
    uint64_t totalSize = 0;
    uint64_t freeSpace = 0;
    std::string description;  // ANSI
};

// With `unterminated`, texts fill their fields to the last byte with no terminator, as a faulty
// server's would.
std::vector<uint8_t> MakeDriveRecord(const DriveFacts& drive, bool unterminated);

std::vector<uint8_t> MakeDirEntryRecord(const FileFacts& facts, const std::string& ansiLongName,
                                        const std::string& ansiShortName, bool unterminated);

struct MemoryFigures;

// `machine`'s texts are already in the ANSI code page.
std::vector<uint8_t> MakeMachineInfoRecord(const MachineSettings& machine,
                                           const MemoryFigures& figures);

}  // namespace sim
