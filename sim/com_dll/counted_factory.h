// The class factory DllGetClassObject hands out: the simulator's factory for the chosen device
// folder, with the DLL kept in use while the factory lives or is locked, and every server it
// makes counted the same way.
#pragma once

#include "device/com_object.h"
#include "sim/com_dll/module_lifetime.h"
#include "sim/com_ref.h"

namespace comdll {

class CountedFactory final : public ComObject<CountedFactory, IClassFactory, IID_IClassFactory> {
public:
    // Takes over the caller's reference to `inner`. Null when out of memory; `inner` is then
    // released.
    static IClassFactory* Wrap(IClassFactory* inner);

    HRESULT TRELLON_COM_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT TRELLON_COM_CALL LockServer(BOOL lock) override;

private:
    friend Unknown;

    explicit CountedFactory(IClassFactory* inner) : inner_(inner) {}
    ~CountedFactory() = default;

    LiveObject live_;
    sim::ComRef<IClassFactory> inner_;
};

}  // namespace comdll
