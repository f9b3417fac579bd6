/*
 * Frees the panel's cached information lines; a null cache is harmless to delete[].
 */
#include "panel/device_panel.h"

DevicePanel::~DevicePanel() {
    delete[] InfoLineCache;
}
