// The simulator's reading of device.toml: any text gives settings or a message, never a crash or
// an exception (the reader runs inside COM calls, where nothing may be thrown).
#include <string>

#include "sim/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    try {
        std::optional<sim::DeviceSettings> settings =
            sim::ParseDeviceSettings(text, "device.toml", &error);
        if (settings.has_value() != error.empty()) __builtin_trap();  // one or the other
        if (settings && settings->faults.driveLetters &&
            settings->faults.driveLetters->size() > sim::kMostFaultLetters)
            __builtin_trap();
        if (settings && settings->faults.manyEntries > 0xFFFF) __builtin_trap();
    } catch (...) {
        __builtin_trap();
    }
    return 0;
}
