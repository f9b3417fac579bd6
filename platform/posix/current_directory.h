// The process's current directory as Windows shows it.
#pragma once

#include <string>

// "Z:\tmp" for /tmp, spelt as SetCurrentDirectoryA was given it when that call made it current.
// Empty when no drive holds the current directory.
std::string CurrentPcDirectory();

// The native current folder ("/tmp"), empty when the system cannot tell it.
std::string NativeCurrentDirectory();
