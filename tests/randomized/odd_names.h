// The names the sessions' trees are made of, found from this machine's code pages at run time so
// that the same test runs under 437/1252 and under 866/1251: names spelt natively (as on disk),
// and the conversions Far, the plug-in and the device apply to them.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/randomized/session_options.h"

namespace randomized {

namespace fs = std::filesystem;

struct NamePools {
    std::vector<fs::path> files;    // plain, accented, reserved, '?'-names: one pool to draw from
    std::vector<fs::path> folders;  // plain, accented, reserved
    std::vector<fs::path> pcFiles;  // what a PC folder may hold besides copies: plain, accented
    // The PC's own folders keep to ASCII names: a PC folder is the current directory of a put,
    // and the workbench's file functions speak ANSI where Far's speak OEM.
    std::vector<fs::path> pcFolders;
    // A device name whose OEM form is a look-alike, and the look-alike itself ("Ànna1.txt",
    // "Anna1.txt" under 437): both go into one folder.
    std::vector<std::pair<fs::path, fs::path>> deviceLookAlikes;
    // A PC name holding a character the ANSI code page lacks, and the file its ANSI form names
    // (empty when that form is no name).
    std::vector<std::pair<fs::path, fs::path>> pcLookAlikes;
    // What a user may type for F7, in OEM: plain, accented, invalid, reserved, and (bestfit)
    // names whose ANSI form leads back to another name.
    std::vector<std::string> typedFolderNames;
};

NamePools FindNamePools(const SessionOptions& options);

// A long name of exactly `length` characters (ASCII), told apart by `serial`.
fs::path LongName(size_t length, int serial, bool folder);

// The device's ANSI name of a native name, and the OEM name the plug-in lists for it.
std::string AnsiOf(const fs::path& native);
std::string ListedOemName(const fs::path& native);
// The OEM name Far shows for a PC file: the native name in the OEM code page, a look-alike only
// where the OEM code page lacks a character.
std::string PcOemName(const fs::path& native);
// The native name an OEM name stands for on the PC (Far opens files by it); empty when none.
fs::path NativeFromOem(const std::string& oem);

std::string OemFromAnsi(const std::string& ansi);
std::string AnsiFromOem(const std::string& oem);

// CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 in any case, with or without an extension, and a
// name ending in a dot or a blank: names Windows cannot hold as files.
bool IsReservedPcName(const std::string& ansiName);

// On Windows the simulated device keeps its drives in a Windows folder, which cannot hold the
// reserved names, and whose file functions (the C runtime's, under std::filesystem) stop at 260
// characters, short of a 262-character device path below the device's own folder. There these
// two classes are left out; the plug-in's code is the same on both targets.
bool PlatformHoldsReservedNames();
bool PlatformHoldsLongPaths();

}  // namespace randomized
