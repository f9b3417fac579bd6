// The plug-in module started as Far starts it, with the simulated device over a real folder
// registered under the connectivity server's class first, as the stand-in host registers it.
#pragma once

#include <string>

#include "far/plugin_interface.h"

class PluginOnDevice {
public:
    PluginOnDevice() = default;
    // ExitFAR, the class revoked, the factory released, COM ended.
    ~PluginOnDevice();
    PluginOnDevice(const PluginOnDevice&) = delete;
    PluginOnDevice& operator=(const PluginOnDevice&) = delete;

    // COM, the device over `deviceFolder` (native), SetStartupInfo with the drawing host's
    // tables, so that every box the plug-in shows costs what drawing it costs. False, with the
    // reason in `error`.
    bool Start(const std::string& deviceFolder, std::string& error);

private:
    IClassFactory* factory_ = nullptr;
    DWORD cookie_ = 0;
    bool comStarted_ = false;
    bool registered_ = false;
    bool pluginStarted_ = false;
};

// A listing as Far makes one: the panel's description asked for before GetFindData and again
// after it, which is when the plug-in reads what its information panel shows. GetFindData's
// result.
int ListAsFar(HANDLE panel, PluginPanelItem** items, int* count);

// A panel from OpenPlugin, closed with ClosePlugin when it goes.
class DevicePanelHandle {
public:
    DevicePanelHandle();
    ~DevicePanelHandle();
    DevicePanelHandle(const DevicePanelHandle&) = delete;
    DevicePanelHandle& operator=(const DevicePanelHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    // Lists the current level and frees the list, as the host does after every move; the count.
    int Refresh();
    // Enters a drive or a folder of the current level and lists it, as the host does on Enter.
    bool EnterAndRefresh(const char* name);

private:
    HANDLE handle_;
};
