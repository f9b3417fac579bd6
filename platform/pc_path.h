// PC-side paths are Windows paths on both targets. The stand-in host and the simulated device
// open PC files through these two conversions; on Windows they change nothing, elsewhere drive
// letters map to folders the way wine maps them (Z: is /).
#pragma once

#include <string>

// On Linux the PC side spells names in the ANSI code page and the disk in UTF-8, and names are
// found whatever the case of their ASCII letters, as wine finds them.

// "Z:\tmp\a.txt" -> "/tmp/a.txt"; "z:/tmp" too; a relative path ("a\b", "\tmp", "Z:a") is
// taken from the current directory. A path on a drive that has no folder, or a UNC path, gives
// the empty text.
std::string NativePathFromPc(const std::string& pcPath);

// "/tmp/a.txt" -> "Z:\tmp\a.txt", or the letter of the dosdevices link whose folder is the
// deepest one holding the path. A relative path is taken from the current folder. Empty when
// no drive holds the path.
std::string PcPathFromNative(const std::string& nativePath);
