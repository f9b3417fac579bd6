// A byte-for-byte conversion table between two single-byte code pages, made from glibc's own
// character sets, so that no table is written by hand.
#pragma once

#include <array>
#include <cstdint>

using ByteTable = std::array<uint8_t, 256>;

// For every byte of `fromCode` the byte of `toCode` (iconv names) that Windows gives for it:
// the same character where the target has it, else a one-character transliteration (letters
// lose their marks, as in Windows's best-fit tables), else '?'. Byte 0 stays 0.
ByteTable BuildByteTable(const char* fromCode, const char* toCode);
