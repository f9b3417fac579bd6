// The names the benchmarks list and copy, of four kinds: 7-bit text, which no code page changes;
// accented Latin letters and Russian, whose bytes above 0x7F are converted between the server's
// ANSI and the host's OEM code page; and 250-character 7-bit names, near the path limit.
//
// The program runs in the default pair of code pages (437/1252). The Russian names are the bytes
// of Russian text in its own pair (1251 for the server, 866 for the host); the default pair
// converts them by the same kind of table, one byte at a time, so they cost what they would cost
// on a Russian machine.
#pragma once

#include <cstddef>

enum class NameKind { SevenBit, Accented, Russian, Long };

constexpr NameKind kNameKinds[] = {NameKind::SevenBit, NameKind::Accented, NameKind::Russian,
                                   NameKind::Long};

// "7-bit", "accented", "Russian", "250-char": the part of a benchmark's name that says which.
const char* NameKindLabel(NameKind kind);

// Entry `index`'s long name as the server lists it (ANSI), and its 8.3 short name.
void ServerEntryName(NameKind kind, size_t index, char* name, size_t size);
void ServerShortName(size_t index, char* name, size_t size);

// Item `index`'s name as the host hands it to PutFiles (OEM).
void HostItemName(NameKind kind, size_t index, char* name, size_t size);
