// One open panel on the device: where it stands, what it shows the host, the device's drives
// and the cached information-panel lines. The host holds it as the panel handle.
#pragma once

#include <cstdint>
#include <vector>

#include "device/records.h"
#include "far/plugin_interface.h"
#include "fileops/device_folder.h"
#include "panel/listed_folders.h"
#include "panel/outstanding_blocks.h"

// A drive's free and total space as last read for the information panel.
struct DriveSpace {
    bool Read = false;
    uint32_t Free = 0;
    uint32_t Total = 0;
};

// Drives are named by the letters A to Z.
constexpr int kDriveLetters = 26;

struct DevicePanel {
    DevicePanel() = default;
    ~DevicePanel();
    DevicePanel(const DevicePanel&) = delete;
    DevicePanel& operator=(const DevicePanel&) = delete;

    // Empty at the top level (the drive list); otherwise a drive's name and zero or more
    // directory names, each followed by a backslash. OEM.
    char CurrentPath[kFarPathSize] = {};
    // The same path as the server spells it (ANSI), built from the exact names of the folders
    // entered: a folder whose name has no OEM form of its own is still reached as itself.
    char CurrentDevicePath[kFarPathSize] = {};
    // The current-directory text handed to the host; rewritten before each use.
    char CurDirBuffer[kFarPathSize] = {};
    // The device's drives in the order their letters were reported. The top-level items'
    // descriptions point into these records, so the list changes only while it is empty.
    std::vector<DriveRecord> Drives;
    // 1: rebuild the information-panel lines at the next description request.
    int32_t InfoRefresh = 1;
    InfoPanelLine* InfoLineCache = nullptr;
    int32_t InfoLineCount = 0;
    // Each drive's free space costs a server call, so it is read only while Far's information
    // panel shows this panel's lines. The figures last read, by letter (A first); a drive without
    // one shows what its record in Drives holds.
    DriveSpace LastDriveSpace[kDriveLetters];
    // 1: the cached lines show drive figures that were not read afresh at the last refresh, as
    // no information panel showed them; the first description while one does reads them.
    int32_t DriveSpaceStale = 0;
    int32_t ShiftF3Toggle = 0;
    // The folders of the last listing, as shown and as the server spells them: entering one of
    // them needs no listing of its own first, and reaches it by its exact name.
    ListedFolders LastListedFolders;
    // The same for the last listing in find mode: Far's file search and folder sizes walk
    // through the folders on a thread of their own and put the panel back without reading it
    // again, so the panel's own folders must stay those that Far shows.
    ListedFolders FindListedFolders;
    OutstandingBlocks ListingBlocks;

    // Where the panel stands, as the file operations are told it.
    DeviceFolder Folder() const { return {CurrentPath, CurrentDevicePath}; }
    // Moves the panel to `shown` (OEM) and `exact` (ANSI), both ending in a backslash or empty.
    void StandAt(const char* shown, const char* exact);

    // Replaces Drives with the device's current drives; failures are reported to the user unless
    // `quiet` (Far's search thread, where no Far service may be called).
    void FillDriveList(bool quiet = false);

    int GetFindData(PluginPanelItem** items, int* itemsNumber, int opMode);
    void FreeFindData(PluginPanelItem* items, int itemsNumber);
    int SetDirectory(const char* dir, int opMode);
    // True when `dir`, with or without a trailing backslash, is the name of a listed drive.
    bool IsDriveName(const char* dir) const;
    // True when `dir` is the panel's own path (OEM), with or without its last backslash.
    bool IsWhereThePanelStands(const char* dir) const;
    void GetOpenPluginInfo(OpenPluginInfo* info);
    // Whether Far's information panel shows this panel's lines now; the host is asked only when
    // the information-panel step depends on the answer.
    bool InformationPanelShown();
    // The information-panel step of the description: cached lines, or freshly built ones, with
    // the drives' free space read afresh only when `shown`.
    void DescribeInfoLines(OpenPluginInfo* info, bool shown);
    int ProcessKey(int key, unsigned int controlState);
    // The file operations, told where the panel stands.
    int GetFiles(PluginPanelItem* items, int itemsNumber, int move, char* destPath, int opMode);
    int PutFiles(PluginPanelItem* items, int itemsNumber, int move, int opMode);
    int DeleteFiles(PluginPanelItem* items, int itemsNumber, int opMode);
    int MakeDirectory(char* name, int opMode);
};
