// The plug-in started once for the whole run, through its exports, as Far starts it: COM, the
// lean server registered under the device server's class, SetStartupInfo with the drawing host's
// tables; and panels opened and closed per benchmark.
#pragma once

#include <string>

#include "bench/lean_server.h"
#include "far/plugin_interface.h"

// The one server the plug-in talks to.
LeanServer& Server();
// The same server as the plug-in reaches it, through its interface: a floor calls it this way
// too, so that both pay the same virtual calls.
DeviceServer& ServerInterfaceForFloors();
// The host's tables as the plug-in received them, for a floor that draws what any plug-in must.
const PluginStartupInfo& HostForFloors();

// False, with the reason in `error`, when the plug-in did not start.
bool StartPlugin(std::string& error);
// ExitFAR, and the server's class taken back.
void StopPlugin();

// A panel from OpenPlugin, closed with ClosePlugin when it goes.
class OpenedPanel {
public:
    OpenedPanel();
    ~OpenedPanel();
    OpenedPanel(const OpenedPanel&) = delete;
    OpenedPanel& operator=(const OpenedPanel&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Handle() const { return handle_; }
    // Enters a drive or directory of the current level, as the host does on Enter.
    bool Enter(const char* name);

private:
    HANDLE handle_;
};
