// The one place where text crosses between the host's OEM code page and the server's ANSI one:
// paths just before a server call, names just after a listing.
#pragma once

#include <cstdint>
#include <cstring>

#include "device/device_server.h"

// The longest path a DevicePath holds: 259 characters and the terminator.
constexpr size_t kMaxDevicePathLength = sizeof(DevicePath::Path) - 1;

// Fills `path` with the location tag and the ANSI form of `oemText`. False, with `path` left
// holding an empty text, when the text is longer than kMaxDevicePathLength.
bool MakeDevicePath(DevicePath& path, uint16_t location, const char* oemText);

// Converts a zero-terminated text from the server's ANSI code page to the host's OEM one.
void AnsiToOemInPlace(char* text);

// True when every byte of the text is below 0x80: such a text reads the same in every ANSI and
// OEM code page, so it needs no conversion. Inline, as is the copy below: a listing runs both
// twice per entry, and a call would cost a sixth of their work.
inline bool IsSevenBitText(const char* text, size_t length) {
    // Eight bytes at a time, the last eight read again where the length is no multiple of eight:
    // most names are shorter than 40 bytes, too short for the compiler's vector loop to pay.
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    uint64_t all = 0;
    if (length >= sizeof all) {
        uint64_t word;
        for (size_t at = 0; at + sizeof word <= length; at += sizeof word) {
            std::memcpy(&word, text + at, sizeof word);
            all |= word;
        }
        std::memcpy(&word, text + length - sizeof word, sizeof word);
        all |= word;
    } else {
        for (size_t at = 0; at < length; ++at) all |= static_cast<unsigned char>(text[at]);
    }
    return (all & kHighBits) == 0;
}

// Copies the zero-terminated name field of `fieldSize` bytes at `offset` of a server record into
// `target` (room for `targetSize` bytes, terminator included) in the host's OEM code page: as it
// stands when it is 7-bit, converted on the way otherwise, so that a name is gone over once
// after its end is found. A name longer than its room, or without a terminator in its field, is
// cut. Returns the length copied.
inline size_t CopyNameAsOem(char* target, size_t targetSize, const uint8_t* record, size_t offset,
                            size_t fieldSize) {
    if (targetSize == 0) return 0;
    const char* field = reinterpret_cast<const char*>(record + offset);
    const size_t limit = fieldSize < targetSize - 1 ? fieldSize : targetSize - 1;
    const void* end = std::memchr(field, 0, limit);
    const size_t length =
        end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - field) : limit;
    if (IsSevenBitText(field, length)) {
        std::memcpy(target, field, length);
        target[length] = '\0';
    } else if (end != nullptr) {
        // The conversion copies up to the terminator, which lies within the field.
        CharToOemA(field, target);
    } else {
        std::memcpy(target, field, length);
        target[length] = '\0';
        CharToOemA(target, target);
    }
    return length;
}
