// Copy and move between the PC and the device, in both directions.
#pragma once

#include <cstdint>

#include "device/device_server.h"

// One server call: FileCopy, FileMove, DirCopy or DirMove, chosen by (directory, move).
HRESULT DeviceTransfer(const DevicePath& source, const DevicePath& target, uint16_t overwrite,
                       bool isDirectory, bool move);
