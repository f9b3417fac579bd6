#include "panel/path_text.h"

#include <cstring>

void StripTrailingBackslash(char* text) {
    size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\\') text[length - 1] = '\0';
}
