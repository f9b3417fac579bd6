// A file of a panel without real names, fetched as Far fetches one for its viewer or editor: the
// plug-in's GetFiles into a fresh temporary folder, the first file found there whatever its name,
// an edited file put back with PutFiles (OPM_EDIT) from that folder, and the folder removed.
// Both hosts take these steps, each showing the file its own way.
#pragma once

#include <filesystem>

#include "far/plugin_interface.h"
#include "host/far/host_session.h"

constexpr int kViewOpMode = OPM_SILENT | OPM_VIEW;
constexpr int kEditOpMode = OPM_SILENT | OPM_EDIT;

struct FetchedFile {
    std::filesystem::path folder;
    std::filesystem::path file;  // empty when the folder holds no file
    int result = 0;              // GetFiles'

    // Far shows or edits the file only when GetFiles returned 1 and a file arrived.
    bool Usable() const { return result == 1 && !file.empty(); }
};

// GetFiles of the one item of the active panel into a fresh FTMP folder, with `opMode`. False,
// having said why, when Far would not get as far as calling it.
bool FetchItem(HostSession& session, ListedItem& item, int opMode, FetchedFile& fetched);

// The file Far took and then its folder; anything else the plug-in left there is said.
void RemoveFetched(const FetchedFile& fetched);

// The saved file put back with PutFiles (OPM_EDIT) from its folder made current. When the
// plug-in answers 0, Far's box says where the text is kept and the folder stays; otherwise the
// folder goes and the panel is read again. True when the file went back.
bool SaveEditedFile(HostSession& session, const FetchedFile& fetched);
