// Small path-text routines shared by the panel and the file operations, and the one rule for
// the names the plug-in sends to the server.
#pragma once

#include "device/device_server.h"

// Removes one trailing backslash in place; an empty text stays empty.
void StripTrailingBackslash(char* text);

// Win32's code for a name the plug-in will not send.
constexpr HRESULT kErrorInvalidName = 123;      // ERROR_INVALID_NAME
constexpr HRESULT kErrorPathTooLong = 206;      // ERROR_FILENAME_EXCED_RANGE

// True when `name` is one plain name that can be joined into a path as it stands: not empty,
// not "." or "..", and free of separators (\ / :), wildcards (* ?, which a lossy code-page
// conversion also leaves behind) and control characters. Anything else could make a joined path
// reach outside its folder or let the server match other files.
bool IsPlainItemName(const char* name);

// The host's OEM text in the server's ANSI code page, into `ansi` (room for `size` bytes), when
// it comes back unchanged from ANSI to OEM. Otherwise the conversion has put a look-alike or a
// '?' in place of a character the ANSI code page lacks, and the server would be given another
// file's name or a pattern: kErrorInvalidName. kErrorPathTooLong when it does not fit.
HRESULT ServerFormOfOemText(const char* oem, char* ansi, size_t size);

// The one name rule. A name the server gave (its exact ANSI spelling) must be a plain name; a
// name from the host (OEM) must be a plain name in both code pages and survive the round trip.
// 0, or kErrorInvalidName.
HRESULT CheckExactName(const char* ansiName);
HRESULT ServerFormOfOemName(const char* oemName, char* ansiName, size_t size);

// True for a name Windows cannot hold as a file: CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 in
// any case, with or without an extension, and a name ending in a dot or a blank (Windows drops
// them, so the file would get another name).
bool IsReservedPcName(const char* name);
