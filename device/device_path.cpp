#include "device/device_path.h"

#include <cstring>

bool MakeDevicePath(DevicePath& path, uint16_t location, const char* oemText) {
    path.Location = location;
    size_t length = std::strlen(oemText);
    if (length > kMaxDevicePathLength) {
        path.Path[0] = '\0';
        return false;
    }
    std::memcpy(path.Path, oemText, length + 1);
    std::memset(path.Path + length + 1, 0, sizeof path.Path - length - 1);
    OemToCharA(path.Path, path.Path);
    return true;
}

void AnsiToOemInPlace(char* text) {
    CharToOemA(text, text);
}
