// F4 on the full screen runs the editor the person named in the environment, as a terminal user
// expects, with the terminal handed to it meanwhile. It is started without a shell, so that no
// character of a file name (they come from the device) means anything but itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/screen/screen_io.h"

// $VISUAL, else $EDITOR, split at blanks into the program and its arguments; empty when neither
// is set. Always empty on Windows, where F4 opens the built-in viewer.
std::vector<std::string> EditorCommand();

// Runs the command with the file's path as its last argument and waits for it. False, with why,
// when the editor could not be started; how it ended otherwise is its own business.
bool RunEditor(ScreenIo& io, const std::vector<std::string>& command,
               const std::filesystem::path& file, std::string& error);

// What tells that the editor saved the file: its size and the time it was last written.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool exists = false;
};
FileStamp StampOf(const std::filesystem::path& file);
bool SameStamp(const FileStamp& a, const FileStamp& b);
