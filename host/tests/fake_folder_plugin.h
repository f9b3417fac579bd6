// A plug-in built into the host's tests: one panel over a small tree of folders held in memory,
// whose entry points log every call, so that a test sees how the host moves and reads the panel.
// Its handle is the object itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/far/plugin_module.h"

struct FakeEntry {
    std::string name;
    bool folder = false;
    uint64_t size = 0;
};

struct FakeFolderPlugin {
    // Each folder's entries by its path: "" is the top level, "C:" a drive, "C:\\Docs" a folder
    // in it. A folder entry with no path of its own here cannot be entered.
    std::map<std::string, std::vector<FakeEntry>> folders;
    std::set<std::string> refused;     // paths SetDirectory will not enter
    std::set<std::string> unlistable;  // paths whose GetFindData fails
    // Run inside every GetFindData, as a plug-in that asks the host for something there.
    std::function<void()> whileListing;

    std::string current;  // where the panel stands; also its CurDir
    // "SetDirectory \"Docs\" 2", "GetFindData 2", "FreeFindData 3", "GetOpenPluginInfo",
    // "ClosePlugin"; the file calls with their items, Move, folder and OpMode:
    // "GetFiles a.txt Move 0 to DIR OpMode 1", "PutFiles a.txt Move 0 from DIR OpMode 0",
    // "DeleteFiles a.txt OpMode 1".
    std::vector<std::string> calls;
    // Only these calls are logged when it is not empty.
    std::set<std::string> logged;
    int listingsNotFreed = 0;

    // GetFiles writes each file with this text and the file's name; PutFiles lists in the current
    // folder what it finds in the process's current directory, with that file's size.
    static constexpr const char* kFileText = "the fake plug-in's file ";

    HANDLE Handle() { return this; }
    static PluginExports Exports();
};
