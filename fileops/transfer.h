// Copy and move between the PC and the device, in both directions.
#pragma once

#include <cstdint>

#include "device/device_server.h"
#include "far/plugin_interface.h"

// F5 or F6 on the device panel standing at `currentPath` (empty at the drive list): asks for the
// destination unless silent, then the transfer loop to the PC. 1 done (also after errors, skips
// and a stop), 0 refused, -1 the destination question cancelled.
int GetFilesFromDevice(const char* currentPath, PluginPanelItem* items, int itemsNumber, int move,
                       char* destPath, int opMode);

// F5 or F6 from a PC panel into the device panel at `currentPath`; the source folder is the
// process's current directory, as Far makes it. 1 done, 0 refused.
int PutFilesOnDevice(const char* currentPath, PluginPanelItem* items, int itemsNumber, int move,
                     int opMode);

// The transfer loop shared by both directions (toPc 1: device to PC). Both roots are writable:
// a trailing backslash is removed in place. 0 when a root is empty, else 1 (or, where Far reads
// the result as "the file is there", 1 only when every item was done).
int TransferItems(PluginPanelItem* items, int count, int move, char* sourceRoot, char* targetRoot,
                  int toPc, int opMode);

// One server call: FileCopy, FileMove, DirCopy or DirMove, chosen by (directory, move).
HRESULT DeviceTransfer(const DevicePath& source, const DevicePath& target, uint16_t overwrite,
                       bool isDirectory, bool move);
