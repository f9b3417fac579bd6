/*
 * Starts COM and, in a build with the simulator, registers the simulated device's class factory
 * in-process. Start records each step as soon as it succeeds, and Stop undoes what was recorded in
 * reverse, so a Start that fails halfway is tidied by Stop or the destructor.
 */
#include "host/run/device_registration.h"

#include <cstdio>

#include "device/device_server.h"
#include "platform/win32.h"

#ifdef TRELLON_HOST_WITH_SIM
#include "sim/simulated_device.h"
#endif

namespace {

std::string HexCode(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

}  // namespace

DeviceRegistration::~DeviceRegistration() {
    Stop();
}

bool DeviceRegistration::Start(const std::string& deviceFolder, bool systemServer,
                               std::string* error) {
    HRESULT result = CoInitialize(nullptr);
    if (FAILED(result)) {
        if (error) *error = "CoInitialize failed with " + HexCode(result);
        return false;
    }
    // S_FALSE, COM already started on this thread, counts as success too and needs its own
    // CoUninitialize.
    comStarted_ = true;
    if (systemServer) return true;

#ifdef TRELLON_HOST_WITH_SIM
    std::string message;
    IClassFactory* factory = CreateSimulatedDeviceFactory(deviceFolder, &message);
    if (factory == nullptr) {
        if (error)
            *error = "the simulated device over " + deviceFolder + " cannot start: " + message;
        return false;
    }
    // Kept before registering, so that Stop releases the factory even when the registration fails.
    factory_ = factory;
    DWORD cookie = 0;
    result = CoRegisterClassObject(CLSID_DeviceServer, factory, CLSCTX_INPROC_SERVER,
                                   REGCLS_MULTIPLEUSE, &cookie);
    if (FAILED(result)) {
        if (error) *error = "CoRegisterClassObject failed with " + HexCode(result);
        return false;
    }
    cookie_ = cookie;
    registered_ = true;
    return true;
#else
    (void)deviceFolder;
    if (error) *error = "this host was built without the simulated device; use --system-server";
    return false;
#endif
}

// COM has to outlive the revoke and the release, so it ends last. Cleared members make a second
// call do nothing.
void DeviceRegistration::Stop() {
    if (registered_) {
        CoRevokeClassObject(static_cast<DWORD>(cookie_));
        registered_ = false;
    }
    if (factory_ != nullptr) {
        static_cast<IClassFactory*>(factory_)->Release();
        factory_ = nullptr;
    }
    if (comStarted_) {
        CoUninitialize();
        comStarted_ = false;
    }
}
