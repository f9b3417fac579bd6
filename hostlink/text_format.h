// printf-style formatting into a buffer of known size. The host's own sprintf takes no size, so
// every text the plug-in composes goes through here instead: the output is the same wherever it
// fits, and a longer one is cut at the end of the buffer, always terminated.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// Returns the length the whole text would have had (as vsnprintf does), so that callers that
// must refuse rather than cut can tell.
int FormatText(char* buffer, size_t size, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
int FormatTextV(char* buffer, size_t size, const char* format, va_list arguments);

// The whole formatted text into `text`, however long, for texts that must not be cut
// (questions, prompts). False, with `text` empty, when there is no memory for it: the caller
// then shows nothing rather than a text cut short.
bool FormatWhole(std::string& text, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Copies `text` into `buffer`, cutting it to fit. Returns the length of `text`.
size_t CopyText(char* buffer, size_t size, const char* text);
