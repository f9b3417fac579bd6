// A folder's size as Far finds it for F3 on a folder of a plug-in panel: it walks the folder
// through the plug-in in find mode (OPM_FIND), folder by folder, as its file search does, and puts
// the panel back where it stood. The panel is not read again; its row shows the size until it is.
#pragma once

#include <cstdint>
#include <string>

#include "host/far/host_session.h"

struct FolderSize {
    // False when the plug-in refused to enter the folder: Far then shows no size.
    bool entered = false;
    uint64_t files = 0;
    // The folders inside it, at any depth, those that could not be entered or listed among them.
    uint64_t folders = 0;
    uint64_t bytes = 0;
};

// Far's walk of `folder`, an item of `panel`'s last listing:
//  1. the panel's CurDir is kept (GetOpenPluginInfo);
//  2. SetDirectory into the folder by its listed name; a refusal ends the walk there;
//  3. each listing (GetFindData, then FreeFindData) adds its files' sizes, and each folder in it
//     is entered, walked and left with "..": one that cannot be entered or listed is passed over;
//  4. ".." out of the folder, then SetDirectory with the kept CurDir, even an empty one.
// Every call has OPM_FIND. While it runs the plug-in may call no service that draws or touches
// a panel (SetFindWalkRunning).
FolderSize WalkFolderSize(HostSession& session, int panel, const ListedItem& folder);

// The folder's row shows the size from now on, as Far's does, until the panel is read again
// (which makes the item afresh). Nothing changes for a folder that could not be entered.
void KeepFolderSize(ListedItem& folder, const FolderSize& size);

// "2 files, 1 folder, 1,234 bytes".
std::string FolderSizeText(const FolderSize& size);
