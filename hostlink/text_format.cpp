#include "hostlink/text_format.h"

#include <cstdio>
#include <cstring>
#include <new>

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

bool FormatWhole(std::string& text, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    bool complete = true;
    text.clear();
    if (length > 0) {
        try {
            text.resize(static_cast<size_t>(length) + 1);
            std::vsnprintf(&text[0], text.size(), format, arguments);
            text.resize(static_cast<size_t>(length));
        } catch (const std::bad_alloc&) {
            text.clear();
            complete = false;
        }
    }
    va_end(arguments);
    return complete;
}

size_t CopyText(char* buffer, size_t size, const char* text) {
    size_t length = std::strlen(text);
    if (size == 0) return length;
    size_t copied = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    return length;
}
