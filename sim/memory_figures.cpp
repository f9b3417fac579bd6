#include "sim/memory_figures.h"

#include <algorithm>

namespace sim {

namespace {

// A drive can be larger than the record's 32-bit fields; the figure then stops at their limit.
uint32_t Held(uint64_t bytes) {
    return static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
}

// Adds without wrapping: the sum of several large drives stays at the limit.
uint64_t Plus(uint64_t sum, uint64_t bytes) {
    return bytes > UINT64_MAX - sum ? UINT64_MAX : sum + bytes;
}

}  // namespace

MemoryFigures MemoryFiguresOf(const MachineSettings& machine,
                              const std::vector<DriveFacts>& drives) {
    uint64_t mainTotal = 0, mainFree = 0, cardsTotal = 0, cardsFree = 0;
    bool cardIn = false;
    for (const DriveFacts& drive : drives) {
        if (drive.letter == kMainMemoryDrive) {
            mainTotal = drive.totalSize;
            mainFree = drive.freeSpace;
        } else {
            cardIn = true;
            cardsTotal = Plus(cardsTotal, drive.totalSize);
            cardsFree = Plus(cardsFree, drive.freeSpace);
        }
    }
    MemoryFigures figures;
    figures.storageCard = machine.storageCard.value_or(cardIn ? 1 : 0);
    figures.totalMemory = machine.totalMemory.value_or(Held(mainTotal));
    figures.freeMemory = machine.freeMemory.value_or(Held(mainFree));
    figures.totalStorage = machine.totalStorage.value_or(Held(cardsTotal));
    figures.freeStorage = machine.freeStorage.value_or(Held(cardsFree));
    return figures;
}

}  // namespace sim
