/*
 * Trims path text and tests names for joining into paths; a typed name is tested twice, as typed
 * and as converted to the ANSI code page.
 */
#include "device/path_text.h"

#include <cstring>

#include "device/device_server.h"

void StripTrailingBackslash(char* text) {
    size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\\') text[length - 1] = '\0';
}

namespace {

bool IsSeparatorOrWildcard(unsigned char byte) {
    switch (byte) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsPlainItemName(const char* name) {
    if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    // A test per byte, not a search of the five characters: the loop checks every item's name.
    for (const char* c = name; *c; ++c) {
        // Where char is signed, a byte from 0x80 up is negative and would count as below 32; the
        // cast keeps 0x84 at 132.
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 32 || IsSeparatorOrWildcard(byte)) return false;
    }
    return true;
}

bool IsPlainItemNameInBothCodePages(const char* oemName) {
    char ansiName[sizeof(DevicePath::Path)];
    // OemToCharA takes no buffer size, so the length is checked first; an equal length is refused
    // too, as the terminator needs a byte.
    if (std::strlen(oemName) >= sizeof ansiName) return false;
    OemToCharA(oemName, ansiName);
    return IsPlainItemName(oemName) && IsPlainItemName(ansiName);
}
