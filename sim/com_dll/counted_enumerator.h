// A listing's enumerator as the DLL hands it out: the simulator's own, passed through, with the
// DLL kept in use while it lives. Its entries stay the inner enumerator's, as they always were.
#pragma once

#include "device/device_server.h"
#include "sim/com_dll/module_lifetime.h"
#include "sim/com_object.h"

namespace comdll {

class CountedEnumerator final : public DeviceEnumerator {
public:
    // Takes over the caller's reference to `inner`. Null when out of memory; `inner` is then
    // released.
    static DeviceEnumerator* Wrap(DeviceEnumerator* inner);

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override;
    ULONG TRELLON_COM_CALL Release() override;
    HRESULT TRELLON_COM_CALL Next(ULONG count, DeviceRecordObject** entries,
                                  ULONG* fetched) override;
    HRESULT TRELLON_COM_CALL Skip(ULONG count) override;
    HRESULT TRELLON_COM_CALL Reset() override;
    HRESULT TRELLON_COM_CALL Clone(DeviceEnumerator** copy) override;

private:
    explicit CountedEnumerator(DeviceEnumerator* inner) : inner_(inner) {}
    ~CountedEnumerator() = default;

    LiveObject live_;
    sim::ReferenceCount references_;
    sim::ComRef<DeviceEnumerator> inner_;
};

}  // namespace comdll
