/*
 * Formats and copies text into fixed buffers, cutting it to fit, or into a string sized by a first
 * measuring pass. The buffer functions return the untruncated length, so a result of `size` or
 * more means the text was cut.
 */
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

std::string FormatWhole(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // The measuring pass uses up its argument list, so the second pass needs its own.
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text;
    if (length > 0) {
        // One extra byte for the terminator vsnprintf writes; the later resize drops it.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, arguments);
        text.resize(static_cast<size_t>(length));
    }
    va_end(arguments);
    return text;
}

size_t CopyText(char* buffer, size_t size, const char* text) {
    size_t length = std::strlen(text);
    if (size == 0) return length;
    // With size 4, "abcdef" leaves "abc" and returns 6.
    size_t copied = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    return length;
}
