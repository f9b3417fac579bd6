// The step from a full Windows path to the native file it names, shared by the path
// conversions and the current directory.
#pragma once

#include <optional>
#include <string>

#include "platform/posix/full_pc_path.h"

// The native path of `path`: the drive's folder, then each name in UTF-8, spelt as the file
// system spells it when only the letter case differs. Empty when the drive has no folder.
std::string NativePathOf(const FullPcPath& path);

// The same for a path whose names are in UTF-8 already, as a wide-character name gives them.
std::string NativePathOfUtf8Names(const FullPcPath& path);

// The current directory as a full path with its names in UTF-8; empty when no drive holds it.
std::optional<FullPcPath> CurrentPcDirectoryInUtf8();
