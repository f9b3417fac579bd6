// The texts the host shows: the plug-in speaks the console's OEM code page, the terminal and the
// transcript speak UTF-8. An OEM text is shown as the console shows it, each byte by the OEM code
// page's own character (the progress bar's blocks included), through the standard tables that
// both targets share, so one expected transcript serves both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// An OEM text as UTF-8 for the terminal.
std::string DisplayFromOem(const std::string& oemText);

// An ANSI text (a file's bytes in the viewer's ANSI mode) as UTF-8 for the terminal.
std::string DisplayFromAnsi(const std::string& ansiText);

// A name from the PC's disk as Far 1.70 shows it: it reads names in the ANSI code page (a
// character the code page lacks is '?') and shows them through the OEM one, so that every
// character takes one cell, an emoji or a CJK character included.
std::string DisplayThroughAnsi(const std::string& utf8Name);

// A typed UTF-8 text as the plug-in reads it: UTF-8 -> ANSI (characters the ANSI code page
// lacks become '?'), then ANSI -> OEM as CharToOemA does it.
std::string OemFromDisplay(const std::string& utf8Text);

// Columns a UTF-8 text takes on the terminal: every character the host shows is one column wide.
std::size_t DisplayWidth(const std::string& utf8Text);

// The first `columns` characters of a UTF-8 text, never splitting a character.
std::string DisplayPrefix(const std::string& utf8Text, std::size_t columns);

// A count as Far writes it in its boxes and panels: "1,234,567".
std::string GroupedNumber(uint64_t number);
