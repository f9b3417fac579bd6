// Small path-text routines shared by the panel and the file operations.
#pragma once

// Removes one trailing backslash in place; an empty text stays empty.
void StripTrailingBackslash(char* text);

// True when `name` is one plain name that can be joined into a path as it stands: not empty,
// not "." or "..", and free of separators (\ / :), wildcards (* ?, which a lossy code-page
// conversion also leaves behind) and control characters. Anything else could make a joined path
// reach outside its folder or let the server match other files.
bool IsPlainItemName(const char* name);

// The same for a name typed in the host's OEM code page, tested in its ANSI form too: that is what
// the server sees, and a character the ANSI code page lacks becomes a '?' on the way. A name
// longer than a device path is refused.
bool IsPlainItemNameInBothCodePages(const char* oemName);
