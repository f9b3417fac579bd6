// Deleting files and directories on the device.
#pragma once

#include "far/plugin_interface.h"
#include "fileops/device_folder.h"

// F8 on the device panel standing in `folder`: the confirmation, the question for a directory
// that may still hold entries, the error question. 0 with no items, at the drive list or when
// not confirmed; 1 otherwise (also after failures, skips and a stop).
int DeleteDeviceFiles(const DeviceFolder& folder, PluginPanelItem* items, int itemsNumber,
                      int opMode);
