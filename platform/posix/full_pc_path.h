// Windows path arithmetic: making a full path of a PC path the way Windows does.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct FullPcPath {
    char drive = 'Z';                     // as the caller wrote it: Windows keeps the case given
    std::vector<std::string> components;  // none empty, none "." or ".."
};

// `text` as a full path: '\' and '/' both separate, empty names and "." drop out, ".." climbs
// (never above the root), trailing dots and spaces leave the last name. A relative path ("a\b"),
// a path from the root of the current drive ("\a") and a drive-relative one ("Z:a") hang from
// `current`. Empty for a UNC or device name ("\\server\share"), for the empty text, and for a
// relative path when there is no current directory.
std::optional<FullPcPath> MakeFullPcPath(const std::string& text,
                                         const std::optional<FullPcPath>& current);

// Whether MakeFullPcPath reads `current` for `text`: not for a full path ("Z:\a"), nor for a UNC
// or device name, which it refuses; reading the current directory costs a system call.
bool NeedsCurrentDirectory(const std::string& text);

// "Z:\tmp\a", or "Z:\" for the root.
std::string FormatPcPath(const FullPcPath& path);
