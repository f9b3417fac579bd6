// What the user typed as the destination of F5 or F6 from the device panel, read as Far reads
// it on its own panels: a folder the items go into, or, for one file, the path of the copy.
#pragma once

#include "far/plugin_interface.h"

enum class DestinationKind {
    // The items go into this folder under their own names.
    Folder,
    // One file is copied to exactly this path: Folder\Name.
    NewName,
    // A plain name for one item: a rename on the device, which the server cannot do.
    DeviceRename,
};

struct TypedDestination {
    DestinationKind Kind;
    // OEM. The whole typed text for a folder; for a new name, the folder it goes into.
    char Folder[kFarPathSize];
    // OEM, the new name; empty for a folder.
    char Name[kFarPathSize];
};

// `typed` is the destination question's answer (OEM). Only one item can get a new name, and only
// a file (the server copies a folder into a folder). A text ending in a backslash, or naming a
// folder that exists on the PC, is a folder, as in Far.
TypedDestination ReadTypedDestination(const char* typed, bool oneItem, bool isFile);
