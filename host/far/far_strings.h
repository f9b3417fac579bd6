// Far Manager's own path-text services, as Far 1.70 does them: the stand-in host offers them to
// the plug-in, and the tests' fake host does too.
#pragma once

// In place: a text longer than maxLength keeps its root (X:\ or \\server\share\), then "...",
// then its last characters, exactly maxLength characters in all; without a usable root the
// text becomes "..." and its tail. The cut does not look for backslashes.
char* FarTruncPathStr(char* text, int maxLength);

// In place: "..." and the last characters, or the first maxLength when maxLength <= 3.
char* FarTruncStr(char* text, int maxLength);

// Appends a backslash unless the text ends in one; a text with more '/' than '\' gets '/'. An
// empty text becomes a single slash. False only for a null text.
int FarAddEndSlash(char* path);
