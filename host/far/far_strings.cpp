/*
 * Edits path text inside the caller's own buffer, so nothing is allocated and the pointer returned
 * by a truncation is the one passed in. Path truncation falls back to plain truncation when no
 * root can be kept.
 */
#include "host/far/far_strings.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Length of the root prefix Far keeps, 0 when there is none.
size_t RootLength(const char* text) {
    size_t length = std::strlen(text);
    if (length >= 3 && text[1] == ':' && text[2] == '\\') return 3;
    if (length >= 2 && text[0] == '\\' && text[1] == '\\') {
        const char* server_end = std::strchr(text + 2, '\\');
        if (server_end == nullptr) return 0;
        const char* share_end = std::strchr(server_end + 1, '\\');
        if (share_end == nullptr) return 0;
        // The count takes in the backslash after the share: `\\srv\pub\a` gives 10.
        return static_cast<size_t>(share_end - text) + 1;
    }
    return 0;
}

}  // namespace

char* FarTruncStr(char* text, int maxLength) {
    if (maxLength < 0) maxLength = 0;
    size_t length = std::strlen(text);
    size_t max = static_cast<size_t>(maxLength);
    if (length <= max) return text;
    if (max > 3) {
        // The ranges may overlap, hence memmove; the extra 1 carries the terminator. "abcdefghij"
        // cut to 6 becomes "...hij".
        std::memmove(text + 3, text + length - (max - 3), max - 3 + 1);
        std::memcpy(text, "...", 3);
    } else {
        text[max] = '\0';
    }
    return text;
}

char* FAR_API FarTruncPathStr(char* text, int maxLength) {
    size_t length = std::strlen(text);
    // A negative limit leaves the text whole here, whereas FarTruncStr treats it as 0.
    if (maxLength < 0 || length <= static_cast<size_t>(maxLength)) return text;
    size_t root = RootLength(text);
    // A kept root must leave room for the dots and at least two tail characters.
    if (root == 0 || static_cast<int>(root) > maxLength - 5) return FarTruncStr(text, maxLength);
    // `C:\folder\file.txt` at 12 has a tail of 6, giving `C:\...le.txt`.
    size_t tail = static_cast<size_t>(maxLength) - root - 3;
    std::memmove(text + root + 3, text + length - tail, tail + 1);
    std::memcpy(text + root, "...", 3);
    return text;
}

BOOL FAR_API FarAddEndSlash(char* path) {
    if (path == nullptr) return 0;
    int backslashes = 0;
    int slashes = 0;
    for (const char* c = path; *c; ++c) {
        if (*c == '\\') ++backslashes;
        if (*c == '/') ++slashes;
    }
    // A tie, including no slashes at all, goes to the backslash.
    char slash = slashes > backslashes ? '/' : '\\';
    size_t length = std::strlen(path);
    if (length > 0 && (path[length - 1] == '\\' || path[length - 1] == '/'))
        path[length - 1] = slash;
    else {
        // The buffer needs room for one more character.
        path[length] = slash;
        path[length + 1] = '\0';
    }
    return 1;
}

int FAR_VARARGS FarSprintf(char* buffer, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsprintf(buffer, format, arguments);
    va_end(arguments);
    return length;
}
