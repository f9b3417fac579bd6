// The four entry points of an in-process COM server DLL.
#include <olectl.h>

#include <new>

#include "device/device_server.h"
#include "platform/win32.h"
#include "sim/com_dll/device_factory.h"
#include "sim/com_dll/device_folder_choice.h"
#include "sim/com_dll/module_lifetime.h"
#include "sim/com_dll/module_path.h"
#include "sim/com_dll/server_registration.h"

namespace {

// Nothing may be thrown across a COM entry point: what is thrown inside comes back as a result.
template <typename Body>
HRESULT Guarded(Body body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, LPVOID* object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (classId != CLSID_DeviceServer) return CLASS_E_CLASSNOTAVAILABLE;
    return Guarded([&]() -> HRESULT {
        std::wstring modulePath = comdll::ThisModulePath();
        // With an empty path FolderOf gives an empty string, and the default folder would become
        // \demo-device, at the root of the current drive.
        if (modulePath.empty()) return E_UNEXPECTED;
        IClassFactory* factory = nullptr;
        HRESULT result =
            comdll::OpenDeviceFactory(comdll::ChosenDeviceFolder(modulePath), &factory);
        if (FAILED(result)) return result;
        result = factory->QueryInterface(iid, object);
        // A successful QueryInterface took a reference of its own for the caller, so the one from
        // OpenDeviceFactory is dropped here whether or not iid was accepted.
        factory->Release();
        return result;
    });
}

STDAPI DllCanUnloadNow() {
    // S_FALSE is a success code too, so the answer has to be compared with S_OK, not tested with
    // SUCCEEDED.
    return comdll::ModuleInUse() ? S_FALSE : S_OK;
}

STDAPI DllRegisterServer() {
    // The path is looked up inside the lambda so that a failed allocation there is caught as well.
    return Guarded([] { return comdll::RegisterServer(comdll::ThisModulePath()); });
}

STDAPI DllUnregisterServer() {
    return Guarded([] { return comdll::UnregisterServer(comdll::ThisModulePath()); });
}
