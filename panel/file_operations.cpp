// The panel's file operations: each one is the file operation's own, told where the panel stands.
#include "fileops/delete_files.h"
#include "fileops/make_directory.h"
#include "fileops/transfer.h"
#include "panel/device_panel.h"

int DevicePanel::GetFiles(PluginPanelItem* items, int itemsNumber, int move, char* destPath,
                          int opMode) {
    return GetFilesFromDevice(Folder(), items, itemsNumber, move, destPath, opMode);
}

int DevicePanel::PutFiles(PluginPanelItem* items, int itemsNumber, int move, int opMode) {
    return PutFilesOnDevice(Folder(), items, itemsNumber, move, opMode);
}

int DevicePanel::DeleteFiles(PluginPanelItem* items, int itemsNumber, int opMode) {
    return DeleteDeviceFiles(Folder(), items, itemsNumber, opMode);
}

int DevicePanel::MakeDirectory(char* name, int opMode) {
    return MakeDeviceDirectory(Folder(), name, opMode);
}
