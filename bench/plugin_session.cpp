/*
 * Registers a class object with COM, then hands the plug-in its startup tables, so that the
 * plug-in's own CoCreateInstance ends at the one static server which the floors also call.
 * StartPlugin must come before a panel is opened, and panels must be gone before StopPlugin.
 */
#include "bench/plugin_session.h"

#include <cstring>

#include "bench/drawing_host.h"
#include "bench/lean_host.h"

namespace {

// The class object the plug-in's CoCreateInstance finds.
struct ServerClass final : IClassFactory {
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (std::memcmp(&iid, &IID_IClassFactory, sizeof iid) != 0 &&
            std::memcmp(&iid, &IID_IUnknown, sizeof iid) != 0)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The object is static, so no count is kept and a release destroys nothing.
    ULONG TRELLON_COM_CALL AddRef() override { return 1; }
    ULONG TRELLON_COM_CALL Release() override { return 1; }
    HRESULT TRELLON_COM_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        // Each creation yields an interface of the same shared server, never a new one.
        return Server().QueryInterface(iid, object);
    }
    HRESULT TRELLON_COM_CALL LockServer(BOOL) override { return S_OK; }
};

ServerClass serverClass;
DWORD registrationCookie;
bool started;

}  // namespace

LeanServer& Server() {
    static LeanServer server;
    return server;
}

DeviceServer& ServerInterfaceForFloors() {
    return Server();
}

const PluginStartupInfo& HostForFloors() {
    static FarStandardFunctions functions;
    static const PluginStartupInfo info = DrawingStartupInfo(functions);
    return info;
}

bool StartPlugin(std::string& error) {
    CoInitialize(nullptr);
    if (CoRegisterClassObject(CLSID_DeviceServer, &serverClass, CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &registrationCookie) != S_OK) {
        error = "the server's class could not be registered";
        return false;
    }
    FarStandardFunctions functions;
    PluginStartupInfo info = DrawingStartupInfo(functions);
    SetStartupInfo(&info);
    // Set before the check below, so that StopPlugin calls ExitFAR even when the start is judged a
    // failure.
    started = true;
    // A sink shows that the plug-in got as far as the server; a warning counts as failure even
    // then.
    if (Server().Sink == nullptr || WarningsShown() != 0) {
        error = "SetStartupInfo did not start the plug-in";
        return false;
    }
    return true;
}

void StopPlugin() {
    // The plug-in leaves while COM is still up and the class still registered.
    if (started) ExitFAR();
    started = false;
    CoRevokeClassObject(registrationCookie);
    CoUninitialize();
}

OpenedPanel::OpenedPanel() : handle_(OpenPlugin(OPEN_DISKMENU, 0)) {}

OpenedPanel::~OpenedPanel() {
    if (IsOpen()) ClosePlugin(handle_);
}

bool OpenedPanel::Enter(const char* name) {
    return IsOpen() && SetDirectory(handle_, name, 0) != 0;
}
