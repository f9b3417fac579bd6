#include "device/device_path.h"

#include <cstring>

bool MakeDevicePath(DevicePath& path, uint16_t location, const char* oemText) {
    path.Location = location;
    size_t length = std::strlen(oemText);
    if (length > kMaxDevicePathLength) {
        path.Path[0] = '\0';
        return false;
    }
    // The conversion writes every byte and the terminator: no copy is needed before it.
    OemToCharA(oemText, path.Path);
    return true;
}

void AnsiToOemInPlace(char* text) {
    CharToOemA(text, text);
}
