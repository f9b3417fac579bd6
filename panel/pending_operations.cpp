// Panel operations whose behaviour arrives with later work; until then each gives the answer
// it gives at the top level, where there is nothing to do.
#include "panel/device_panel.h"

int DevicePanel::DeleteFiles(PluginPanelItem*, int, int) {
    return 0;
}

int DevicePanel::MakeDirectory(char*, int) {
    return 0;
}
