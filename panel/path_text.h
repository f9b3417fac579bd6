// Small path-text routines shared by the panel and the file operations.
#pragma once

// Removes one trailing backslash in place; an empty text stays empty.
void StripTrailingBackslash(char* text);
