/*
 * Brings the plug-in up in this process on a simulated device and drives its panels with the calls
 * Far makes. Start goes from COM through the class registration to SetStartupInfo, since the
 * plug-in looks for the device there. Panels are opened after Start and must go before the
 * PluginOnDevice, whose destructor calls ExitFAR.
 */
#include "bench/end_to_end/plugin_on_device.h"

#include <cstring>

#include "bench/drawing_host.h"
#include "bench/lean_host.h"
#include "device/device_server.h"
#include "sim/simulated_device.h"

// Undoes in reverse order just the stages whose flags Start set, so a Start that returned false
// halfway is cleaned up too.
PluginOnDevice::~PluginOnDevice() {
    if (pluginStarted_) ExitFAR();
    if (registered_) CoRevokeClassObject(cookie_);
    if (factory_ != nullptr) factory_->Release();
    if (comStarted_) CoUninitialize();
}

bool PluginOnDevice::Start(const std::string& deviceFolder, std::string& error) {
    if (FAILED(CoInitialize(nullptr))) {
        error = "CoInitialize failed";
        return false;
    }
    comStarted_ = true;
    std::string message;
    factory_ = CreateSimulatedDeviceFactory(deviceFolder, &message);
    if (factory_ == nullptr) {
        error = "the simulated device cannot start: " + message;
        return false;
    }
    if (CoRegisterClassObject(CLSID_DeviceServer, factory_, CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &cookie_) != S_OK) {
        error = "the device's class could not be registered";
        return false;
    }
    registered_ = true;

    FarStandardFunctions functions;
    PluginStartupInfo info = DrawingStartupInfo(functions);
    // The count runs since the program started, so only a rise across SetStartupInfo matters.
    const int warningsBefore = WarningsShown();
    SetStartupInfo(&info);
    // Set before the warning check, so that ExitFAR still follows a SetStartupInfo that warned.
    pluginStarted_ = true;
    if (WarningsShown() != warningsBefore) {
        error = "SetStartupInfo showed a warning: the plug-in did not reach the device";
        return false;
    }
    return true;
}

namespace {

void DescribeAsFar(HANDLE panel) {
    OpenPluginInfo info;
    std::memset(&info, 0, sizeof info);
    GetOpenPluginInfo(panel, &info);
}

}  // namespace

int ListAsFar(HANDLE panel, PluginPanelItem** items, int* count) {
    DescribeAsFar(panel);
    const int result = GetFindData(panel, items, count, 0);
    DescribeAsFar(panel);
    return result;
}

DevicePanelHandle::DevicePanelHandle() : handle_(OpenPlugin(OPEN_DISKMENU, 0)) {}

DevicePanelHandle::~DevicePanelHandle() {
    if (IsOpen()) ClosePlugin(handle_);
}

// A closed panel, a failed listing and an empty folder all give 0.
int DevicePanelHandle::Refresh() {
    PluginPanelItem* items = nullptr;
    int count = 0;
    if (!IsOpen() || !ListAsFar(handle_, &items, &count)) return 0;
    FreeFindData(handle_, items, count);
    return count;
}

// Tells only whether SetDirectory succeeded; the listing's outcome is dropped.
bool DevicePanelHandle::EnterAndRefresh(const char* name) {
    if (!IsOpen() || !SetDirectory(handle_, name, 0)) return false;
    Refresh();
    return true;
}
