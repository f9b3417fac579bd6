// Which native folder each drive letter stands for, as wine maps them.
#pragma once

#include <optional>
#include <string>

// The folder of a drive letter (either case): the target of $WINEPREFIX/dosdevices/<letter>:
// when that link exists, else "/" for Z:. Empty for a letter with no folder.
std::string FolderOfDrive(char letter);

struct DrivePlace {
    char letter;           // upper case
    std::string relative;  // the rest of the path under the drive's folder, '/'-separated
};

// The drive that holds an absolute native path, by the deepest folder on the path that is some
// drive's folder (compared as files, so links to a folder count as that folder).
std::optional<DrivePlace> DriveHolding(const std::string& absoluteNativePath);
