// The device's settings, read from device.toml in the device root: the machine description,
// per-drive facts, the link's speed and time per call, and the faults to inject. Every value has
// a default, so the file and each of its entries are optional.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace sim {

constexpr char kSettingsFileName[] = "device.toml";

// The machine-information record. Named for what the device means by each field; the comments
// name the record field that carries it.
struct MachineSettings {
    std::string name = "Trellon Simulated Handheld";  // FirstText
    std::string platform = "SIM-0001";                // SecondText
    uint64_t uniqueId = 0x0000534D00000001ull;
    int8_t versionMajor = 3;
    int8_t versionMinor = 1;
    int32_t versionBuild = 1024;
    int32_t width = 240;
    int32_t height = 320;
    uint32_t stateIndex = 1;  // the battery's state, 0 to 3
    int32_t currentMilliamps = 120;
    uint32_t externalPower = 1;  // FirstFlag
    // Unset values follow the drives as they are at each reading (see memory_figures.h).
    std::optional<uint32_t> storageCard;   // SecondFlag
    std::optional<uint32_t> totalMemory;   // SizeA, bytes
    std::optional<uint32_t> freeMemory;    // SizeB
    std::optional<uint32_t> totalStorage;  // SizeC
    std::optional<uint32_t> freeStorage;   // SizeD
};

// Unset values are computed from the drive's folder (see DeviceFolder).
struct DriveSettings {
    std::optional<std::string> description;
    std::optional<uint32_t> uniqueId;
    std::optional<uint64_t> totalSize;
    std::optional<uint64_t> freeSpace;
};

struct LinkSettings {
    uint64_t bytesPerSecond = 0;  // 0: as fast as the disk goes
    uint32_t callLatencyMs = 0;   // every call waits this long before it is answered
};

// A transfer whose writing fails once this many bytes of the operation are written, as a full
// or failing device would.
struct WriteFailure {
    uint64_t afterBytes = 0;
    HRESULT code = 0;
};

struct FaultSettings {
    // Operation name (as in the server's interface, e.g. "ListDirectory") -> the code it gives.
    std::map<std::string, HRESULT> failingOperations;
    // A device path pattern (* and ?, case-insensitive, e.g. "C:\Locked*") -> the code that every
    // operation naming a matching device path gives.
    std::vector<std::pair<std::string, HRESULT>> failingPaths;
    uint32_t shortFetch = 0;         // Next delivers this many entries fewer than announced
    bool unterminatedNames = false;  // names fill their fields with no terminator
    HRESULT connectCode = 0;         // Connect fails with this code
    uint32_t connectDelayMs = 0;     // Connect takes this long
    uint32_t chunkDelayMs = 0;       // a transfer pauses this long after each chunk
    std::optional<WriteFailure> writeFailure;
    // Hostile records a real device might send after a fault of its own:
    std::optional<std::vector<uint8_t>> driveLetters;  // the letter buffer, byte for byte
    std::optional<uint32_t> stateIndex;                // any state, even one no device has
    uint32_t manyEntries = 0;  // each listing gains this many generated files (none on disk)
};

// The most bytes `letters` may give: the plug-in's letter buffer holds 32.
constexpr size_t kMostFaultLetters = 32;

struct DeviceSettings {
    MachineSettings machine;
    std::map<char, DriveSettings> drives;  // by upper-case letter
    LinkSettings link;
    FaultSettings faults;
};

// The settings from the text of a settings file; `sourceName` names it in messages. Empty, with a
// message in `error`, when the text is no valid TOML, an entry has the wrong type or range, or
// a name is unknown (so that a misspelt setting does not pass unnoticed).
std::optional<DeviceSettings> ParseDeviceSettings(const std::string& text,
                                                  const std::string& sourceName,
                                                  std::string* error);

// The settings of the device root: the defaults when it has no settings file.
std::optional<DeviceSettings> LoadDeviceSettings(const std::filesystem::path& deviceRoot,
                                                 std::string* error);

// The names of the operations that faults may name.
const std::vector<std::string>& FaultableOperationNames();

}  // namespace sim
