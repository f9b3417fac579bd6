// Where the host's own file work meets its texts: paths are held as std::filesystem paths, names
// are shown in UTF-8, paths come from the command line in the system's spelling (UTF-8 on Linux,
// ANSI on Windows), and the plug-in is given PC paths in Windows form.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// A path given on the command line.
std::filesystem::path PathFromArgument(const std::string& argument);

// The folder as Windows spells it, in the ANSI code page: "Z:\tmp\pc" on Linux (as wine maps
// drives), the absolute path itself on Windows. Empty when no drive holds it.
std::string PcFormOf(const std::filesystem::path& path);

// A name from the disk as Far's file panel holds it: in the OEM code page, characters it lacks
// as '?'.
std::string OemNameOf(const std::filesystem::path& name);
