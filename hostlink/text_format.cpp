/*
 * Formats and copies text into buffers whose size bounds each write. The variadic functions only
 * wrap their va_list forms; FormatTextV cuts what does not fit, while FormatWholeV moves it to the
 * heap. CopyText returns the source's full length, from which JoinPathText finds where the
 * backslash goes.
 */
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

bool FormatWholeV(WholeText& text, const char* format, va_list arguments) {
    text.heap_.reset();
    // The first vsnprintf uses up `arguments`, so a second pass needs its own copy.
    va_list again;
    va_copy(again, arguments);
    int length = std::vsnprintf(text.inline_, sizeof text.inline_, format, arguments);
    bool complete = true;
    if (length < 0) {
        // A format the library refuses shows as nothing, as it always has.
        length = 0;
        text.inline_[0] = '\0';
    } else if (static_cast<size_t>(length) >= sizeof text.inline_) {
        // A length of 512 already lands here: with its terminator it needs 513 bytes.
        const size_t size = static_cast<size_t>(length) + 1;
        text.heap_.reset(new (std::nothrow) char[size]);
        if (text.heap_) {
            std::vsnprintf(text.heap_.get(), size, format, again);
        } else {
            length = 0;
            text.inline_[0] = '\0';
            complete = false;
        }
    }
    va_end(again);
    text.length_ = static_cast<size_t>(length);
    return complete;
}

bool FormatWhole(WholeText& text, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    bool complete = FormatWholeV(text, format, arguments);
    va_end(arguments);
    return complete;
}

void JoinPathText(char* buffer, size_t size, const char* root, const char* name) {
    if (size == 0) return;
    size_t length = CopyText(buffer, size, root);
    // With size 8, a root of 7 or more characters fills the buffer and leaves no room for the
    // backslash.
    if (length + 1 >= size) return;
    buffer[length] = '\\';
    CopyText(buffer + length + 1, size - length - 1, name);
}

size_t CopyText(char* buffer, size_t size, const char* text) {
    size_t length = std::strlen(text);
    if (size == 0) return length;
    // One byte stays for the terminator: size 4 and "abcdef" store "abc" and return 6.
    size_t copied = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    return length;
}
