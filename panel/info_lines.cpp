// The information panel's lines: the device's properties and each drive's space.
#include "panel/device_panel.h"

// The lines are built from the device's machine information in a later step of the work; until
// then the panel hands over none.
void DevicePanel::DescribeInfoLines(OpenPluginInfo*) {}
