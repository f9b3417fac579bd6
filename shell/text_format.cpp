#include "shell/text_format.h"

#include <cstdio>
#include <cstring>

int FormatTextV(char* buffer, size_t size, const char* format, va_list arguments) {
    if (size == 0) return 0;
    int length = std::vsnprintf(buffer, size, format, arguments);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    return length;
}

int FormatText(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int length = FormatTextV(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

size_t CopyText(char* buffer, size_t size, const char* text) {
    size_t length = std::strlen(text);
    if (size == 0) return length;
    size_t copied = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    return length;
}
