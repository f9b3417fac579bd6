// The machine record's memory and storage figures. The device's main memory is drive C:, which
// holds its files; every other drive is a storage card. So a figure the settings leave open is
// taken from the drives as they are when the record is read, and the information panel's
// figures agree with the drives it lists below them, also after a copy has filled one.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/record_layouts.h"
#include "sim/settings.h"

namespace sim {

constexpr char kMainMemoryDrive = 'C';

struct MemoryFigures {
    uint32_t storageCard = 0;  // nonzero: a storage card is in
    uint32_t totalMemory = 0;  // bytes, like the other three
    uint32_t freeMemory = 0;
    uint32_t totalStorage = 0;
    uint32_t freeStorage = 0;
};

// Each figure as `machine` sets it, else from `drives`: the memory figures are the main-memory
// drive's size and free space (0 without one), the storage figures the sums over the other
// drives, held at the 32 bits the record has; a storage card is in when there is such a drive.
MemoryFigures MemoryFiguresOf(const MachineSettings& machine,
                              const std::vector<DriveFacts>& drives);

}  // namespace sim
