// The system's message table, as far as a file transfer can meet it.
#pragma once

#include "platform/posix/win32_api.h"

struct SystemMessageText {
    DWORD code;
    const char* english;      // in code page 1252 (plain ASCII)
    const char* russianUtf8;  // shown in code page 1251; kept as UTF-8 here so it stays readable
};

// The entry for a Win32 code, or for an HRESULT that has its own text; nullptr for any other.
const SystemMessageText* FindSystemMessageText(DWORD code);
