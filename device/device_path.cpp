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

void AnsiToOemInPlace(char* text, size_t length) {
    if (!IsSevenBitText(text, length)) CharToOemA(text, text);
}

bool IsSevenBitText(const char* text, size_t length) {
    // One pass without an early exit, so the compiler can take many bytes at a time.
    unsigned char all = 0;
    for (size_t i = 0; i < length; ++i) all |= static_cast<unsigned char>(text[i]);
    return all < 0x80;
}
