// Making a directory on the device.
#pragma once

#include "fileops/device_folder.h"

// F7 on the device panel standing in `folder`: asks for the name unless silent, refuses a
// name that is no plain name, makes the directory and hands its name back in `name` (Far's
// buffer of 260 characters). 1 made; -1 cancelled or already reported; 0 refused silently.
int MakeDeviceDirectory(const DeviceFolder& folder, char* name, int opMode);
