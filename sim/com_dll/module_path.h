// Where TrellonDevice.dll itself lies: what its registration names and what its default device
// folder sits beside.
#pragma once

#include <string>

namespace comdll {

// The DLL's full path as the system loaded it; empty if the system cannot tell.
std::wstring ThisModulePath();

// The folder part of a full path, without the final backslash.
std::wstring FolderOf(const std::wstring& path);

}  // namespace comdll
