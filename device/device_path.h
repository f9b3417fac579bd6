// The one place where text crosses between the host's OEM code page and the server's ANSI one:
// paths just before a server call, names just after a listing.
#pragma once

#include <cstdint>

#include "device/device_server.h"

// The longest path a DevicePath holds: 259 characters and the terminator.
constexpr size_t kMaxDevicePathLength = sizeof(DevicePath::Path) - 1;

// Fills `path` with the location tag and the ANSI form of `oemText`. False, with `path` left
// holding an empty text, when the text is longer than kMaxDevicePathLength.
bool MakeDevicePath(DevicePath& path, uint16_t location, const char* oemText);

// Converts a zero-terminated text from the server's ANSI code page to the host's OEM one.
void AnsiToOemInPlace(char* text);
// The same for a text whose length is known.
void AnsiToOemInPlace(char* text, size_t length);

// True when every byte of the text is below 0x80: such a text reads the same in every ANSI and
// OEM code page, so it needs no conversion.
bool IsSevenBitText(const char* text, size_t length);
