// Far Manager's own path-text services, as Far 1.70 does them: the stand-in host and the
// benchmarks' host hand them to the plug-in as they are, and the tests' fake host calls them.
#pragma once

#include "far/plugin_interface.h"

// In place: a text longer than maxLength keeps its root (X:\ or \\server\share\), then "...",
// then its last characters, exactly maxLength characters in all; without a usable root the
// text becomes "..." and its tail. The cut does not look for backslashes.
char* FAR_API FarTruncPathStr(char* text, int maxLength);

// In place: "..." and the last characters, or the first maxLength when maxLength <= 3.
char* FarTruncStr(char* text, int maxLength);

// Appends a backslash unless the text ends in one; a text with more '/' than '\' gets '/'. An
// empty text becomes a single slash. False only for a null text.
BOOL FAR_API FarAddEndSlash(char* path);

// Far's sprintf: vsprintf, with no size, as the plug-in is told.
int FAR_VARARGS FarSprintf(char* buffer, const char* format, ...);
