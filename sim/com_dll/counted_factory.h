// The class factory DllGetClassObject hands out: the simulator's factory for the chosen device
// folder, with the DLL kept in use while the factory lives or is locked, and every server it
// makes counted the same way.
#pragma once

#include "platform/win32.h"
#include "sim/com_dll/module_lifetime.h"
#include "sim/com_object.h"

namespace comdll {

class CountedFactory final : public IClassFactory {
public:
    // Takes over the caller's reference to `inner`. Null when out of memory; `inner` is then
    // released.
    static IClassFactory* Wrap(IClassFactory* inner);

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override;
    ULONG TRELLON_COM_CALL Release() override;
    HRESULT TRELLON_COM_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT TRELLON_COM_CALL LockServer(BOOL lock) override;

private:
    explicit CountedFactory(IClassFactory* inner) : inner_(inner) {}
    ~CountedFactory() = default;

    LiveObject live_;
    sim::ReferenceCount references_;
    sim::ComRef<IClassFactory> inner_;
};

}  // namespace comdll
