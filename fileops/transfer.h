// Copy and move between the PC and the device, in both directions.
#pragma once

#include <cstdint>

#include "device/device_server.h"
#include "far/plugin_interface.h"
#include "fileops/device_folder.h"

// F5 or F6 on the device panel standing in `folder` (empty at the drive list): asks for the
// destination unless silent, then the transfer loop to the PC. 1 when every item was done, 0
// when refused or when any item was not (Far then deselects only the items done), -1 the
// destination question cancelled.
int GetFilesFromDevice(const DeviceFolder& folder, PluginPanelItem* items, int itemsNumber,
                       int move, char* destPath, int opMode);

// F5 or F6 from a PC panel into the device panel standing in `folder`; the source folder is the
// process's current directory, as Far makes it. 1 when every item was done, else 0.
int PutFilesOnDevice(const DeviceFolder& folder, PluginPanelItem* items, int itemsNumber, int move,
                     int opMode);

// One server call: FileCopy, FileMove, DirCopy or DirMove, chosen by (directory, move).
HRESULT DeviceTransfer(const DevicePath& source, const DevicePath& target, uint16_t overwrite,
                       bool isDirectory, bool move);
