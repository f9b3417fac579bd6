/*
 * Trims a trailing backslash from a path and decides whether a text can serve as one item name.
 */
#include "panel/path_text.h"

#include <cstring>

void StripTrailingBackslash(char* text) {
    size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\\') text[length - 1] = '\0';
}

bool IsPlainItemName(const char* name) {
    if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    for (const char* c = name; *c; ++c) {
        // Unsigned, or where char is signed a letter such as 0xE0 would be negative and fail the
        // test against 32.
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 32 || std::strchr("\\/:*?", byte) != nullptr) return false;
    }
    return true;
}
