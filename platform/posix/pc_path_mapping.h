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

// The current directory as MakeFullPcPath takes it for `pcPath`: read only when the path hangs
// from it, and empty when it does not or no drive holds it.
std::optional<FullPcPath> CurrentPcDirectoryFor(const std::string& pcPath);

// The same with the current directory's names in UTF-8, for a path whose names are in UTF-8.
std::optional<FullPcPath> CurrentPcDirectoryInUtf8For(const std::string& pcPath);
