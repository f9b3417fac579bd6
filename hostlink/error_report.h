// Telling the user about trouble: the system's text for an error code and the one warning box
// for a failed action.
#pragma once

#include <cstdint>

// Code that stands for "no system code" in SystemErrorText and ShowErrorBox.
constexpr int32_t kNoErrorCode = -1;

// Room for a system text of several lines, OEM, terminated.
constexpr int kSystemTextSize = 512;

struct SystemText {
    char Text[kSystemTextSize];
};

// The system's text for a Win32 code (or HRESULT), in the OEM code page, without trailing blanks
// or line ends, its inner carriage returns turned into blanks. -1 gives the language file's
// "no code" text. A code the system has no text for gives "Error <code>".
SystemText SystemErrorText(int32_t code);

// Drops every trailing character of code 1 to 32, then turns the carriage returns left inside
// into blanks; line feeds inside stay, so a text of several lines keeps its breaks.
void TidySystemText(char* text);

// The warning box with one OK button: the plug-in's title, the line naming the failed action
// (`messageId`), and the system's text for `code`.
void ShowErrorBox(int messageId, int32_t code);
