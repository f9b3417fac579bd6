// The server's names from its ANSI code page into the host's OEM one, one table look-up a byte:
// a listing converts every name that is not 7-bit, and the system's call would find each name's
// end again and cross into another module for it.
#pragma once

#include <cstddef>

#include "platform/win32.h"

// Every byte's OEM form by the system's own conversion (byte 0 stays 0). False, the bytes then of
// no use, where a byte alone is no character (a double-byte code page) or the conversion fails.
bool MakeAnsiToOemBytes(char (&bytes)[256]);

// Made once at start-up, before any listing, from the system's own conversion of each byte.
// Only where both code pages have one byte a character: with a double-byte ANSI code page a
// byte alone is no character, and the system's call converts instead.
void BuildAnsiToOemTable();

// `text` (`length` bytes, terminated there) converted in place, as CharToOemA converts it.
void AnsiToOemInPlace(char* text, size_t length);
