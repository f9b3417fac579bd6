// Where the device's ANSI names meet the file system. The device speaks the process's ANSI code
// page; the folder behind it spells names natively (UTF-8 on Linux, UTF-16 on Windows).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

// One name, or a path, in the ANSI code page -> the file system's spelling.
std::filesystem::path NativeFromAnsi(std::string_view ansi);

// A native name -> the ANSI code page. A character the code page lacks becomes its look-alike
// where the system has one, else '?', so such a name may not lead back to its file; the device
// folder finds it all the same by comparing ANSI forms.
std::string AnsiFromNative(const std::filesystem::path& name);

// UTF-8 text (from the settings file) -> ANSI, characters the code page lacks as above.
std::string AnsiFromUtf8(const std::string& utf8);

// A PC path (a Windows path in ANSI, as the plug-in sends it) -> the native file it names. Empty
// when no drive holds it.
std::filesystem::path NativeFromPcPath(const std::string& ansiPcPath);

// A path given by the program that hosts the device (UTF-8 on Linux, ANSI on Windows), and back
// for messages.
std::filesystem::path PathFromHostText(const std::string& text);
std::string HostTextFromPath(const std::filesystem::path& path);

}  // namespace sim
