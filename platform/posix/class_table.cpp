// The process-wide table of class objects: what CoRegisterClassObject offers, CoCreateInstance
// finds, from any thread and any module of the process.
#include <mutex>
#include <vector>

#include "platform/posix/com_apartment.h"
#include "platform/posix/no_exceptions.h"
#include "platform/posix/win32_api.h"

namespace {

struct RegisteredClass {
    CLSID clsid;
    IUnknown* factory;  // holds one reference while registered
    DWORD cookie;
};

struct ClassTable {
    std::mutex lock;
    std::vector<RegisteredClass> classes;
    DWORD lastCookie = 0;
};

ClassTable& Table() {
    static ClassTable table;
    return table;
}

// The registered class object for `clsid` with a reference of its own for the caller, or nullptr.
IUnknown* AcquireFactory(REFCLSID clsid) {
    ClassTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    for (const RegisteredClass& entry : table.classes) {
        if (entry.clsid != clsid) continue;
        entry.factory->AddRef();
        return entry.factory;
    }
    return nullptr;
}

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD /*context*/, DWORD /*flags*/,
                              DWORD* cookie) {
    if (factory == nullptr || cookie == nullptr) return E_INVALIDARG;
    *cookie = 0;
    if (!ComStartedOnThisThread()) return CO_E_NOTINITIALIZED;

    ClassTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    DWORD newCookie = table.lastCookie + 1;
    bool added = WithoutExceptions(false, [&] {
        table.classes.push_back({clsid, factory, newCookie});
        return true;
    });
    if (!added) return E_OUTOFMEMORY;
    factory->AddRef();
    table.lastCookie = newCookie;
    *cookie = newCookie;
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
    IUnknown* factory = nullptr;
    {
        ClassTable& table = Table();
        std::lock_guard<std::mutex> guard(table.lock);
        for (auto entry = table.classes.begin(); entry != table.classes.end(); ++entry) {
            if (entry->cookie != cookie) continue;
            factory = entry->factory;
            table.classes.erase(entry);
            break;
        }
    }
    if (factory == nullptr) return E_INVALIDARG;
    // Outside the lock: the last Release may run code that calls COM again.
    factory->Release();
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD /*context*/, REFIID iid,
                         void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!ComStartedOnThisThread()) return CO_E_NOTINITIALIZED;
    // None of the classes made here can be aggregated.
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;

    IUnknown* registered = AcquireFactory(clsid);
    if (registered == nullptr) return REGDB_E_CLASSNOTREG;

    void* factoryInterface = nullptr;
    HRESULT result = registered->QueryInterface(IID_IClassFactory, &factoryInterface);
    registered->Release();
    if (FAILED(result)) return result;

    IClassFactory* factory = static_cast<IClassFactory*>(factoryInterface);
    result = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    if (FAILED(result)) *object = nullptr;
    return result;
}
