// printf-style formatting into a buffer of known size. The host's own sprintf takes no size, so
// every text the plug-in composes goes through here instead: the output is the same wherever it
// fits, and a longer one is cut at the end of the buffer, always terminated.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <memory>

// Returns the length the whole text would have had (as vsnprintf does), so that callers that
// must refuse rather than cut can tell.
int FormatText(char* buffer, size_t size, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
int FormatTextV(char* buffer, size_t size, const char* format, va_list arguments);

// A formatted text that must not be cut (questions, prompts, the progress box), with room of its
// own for the usual length: a text that fits is formatted once, and only a longer one is measured
// and formatted again on the heap. Allocates nothing else and throws nothing.
class WholeText {
public:
    // The progress box with a name of 259 characters stays within this; questions that name two
    // long paths may not.
    static constexpr size_t kInlineSize = 512;

    WholeText() { inline_[0] = '\0'; }
    WholeText(const WholeText&) = delete;
    WholeText& operator=(const WholeText&) = delete;

    const char* Text() const { return heap_ ? heap_.get() : inline_; }
    // The text's own bytes, for changing characters in place (not its length).
    char* Characters() { return heap_ ? heap_.get() : inline_; }
    size_t Length() const { return length_; }
    // True when the text did not fit the inline room and lives on the heap.
    bool OnHeap() const { return heap_ != nullptr; }

private:
    friend bool FormatWholeV(WholeText& text, const char* format, va_list arguments);
    char inline_[kInlineSize];
    std::unique_ptr<char[]> heap_;
    size_t length_ = 0;
};

// The whole formatted text into `text`, however long. False, with `text` empty, when there is
// no memory for it: the caller then shows nothing rather than a text cut short.
bool FormatWhole(WholeText& text, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
bool FormatWholeV(WholeText& text, const char* format, va_list arguments);

// Copies `text` into `buffer`, cutting it to fit. Returns the length of `text`.
size_t CopyText(char* buffer, size_t size, const char* text);

// "root\name" into `buffer`, cut to fit as FormatText cuts it: what the transfer loop shows of
// every item, without a format to read per item.
void JoinPathText(char* buffer, size_t size, const char* root, const char* name);
