#include "sim/com_dll/counted_factory.h"

#include <new>

#include "device/device_server.h"
#include "sim/com_dll/counted_server.h"

namespace comdll {

IClassFactory* CountedFactory::Wrap(IClassFactory* inner) {
    if (inner == nullptr) return nullptr;
    CountedFactory* wrapped = new (std::nothrow) CountedFactory(inner);
    if (wrapped == nullptr) inner->Release();
    return wrapped;
}

HRESULT CountedFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // The server is always made whole and then asked for `iid`, so that the caller only ever
    // holds the counted wrapper, whichever interface it asked for.
    void* made = nullptr;
    HRESULT result = inner_->CreateInstance(outer, IID_DeviceServer, &made);
    if (FAILED(result)) return result;
    DeviceServer* server = CountedServer::Wrap(static_cast<DeviceServer*>(made));
    if (server == nullptr) return E_OUTOFMEMORY;
    result = server->QueryInterface(iid, object);
    // Gives up the local reference. After a successful query the caller's own reference keeps the
    // wrapper alive; after a failed one nothing else holds it, so the new server goes away here.
    server->Release();
    return result;
}

// The lock is kept apart from the reference count and is not passed to the inner factory, so each
// TRUE needs a matching FALSE.
HRESULT CountedFactory::LockServer(BOOL lock) {
    if (lock)
        TakeServerLock();
    else
        DropServerLock();
    return S_OK;
}

}  // namespace comdll
