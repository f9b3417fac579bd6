// A listing's enumerator as the DLL hands it out: the simulator's own, passed through, with the
// DLL kept in use while it lives. Its entries stay the inner enumerator's, as they always were.
// It has no identifier of its own (it is reached only through ListDirectory), so it answers
// QueryInterface for IUnknown alone.
#pragma once

#include "device/server_skeleton.h"
#include "sim/com_dll/module_lifetime.h"
#include "sim/com_ref.h"

namespace comdll {

class CountedEnumerator final : public EnumeratorSkeleton<CountedEnumerator> {
public:
    // Takes over the caller's reference to `inner`. Null when out of memory; `inner` is then
    // released.
    static DeviceEnumerator* Wrap(DeviceEnumerator* inner);

private:
    friend Skeleton;
    friend Unknown;

    explicit CountedEnumerator(DeviceEnumerator* inner) : inner_(inner) {}
    ~CountedEnumerator() = default;

    HRESULT ServeNext(ULONG count, DeviceRecordObject** entries, ULONG* fetched);
    HRESULT ServeSkip(ULONG count);
    HRESULT ServeReset();
    HRESULT ServeClone(DeviceEnumerator** copy);

    LiveObject live_;
    sim::ComRef<DeviceEnumerator> inner_;
};

}  // namespace comdll
