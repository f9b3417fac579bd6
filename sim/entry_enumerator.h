// The enumerator a listing hands out: it owns its entry objects, which live as long as it (or a
// clone of it) does.
#pragma once

#include <memory>
#include <vector>

#include "device/server_skeleton.h"
#include "sim/call_latency.h"
#include "sim/com_ref.h"
#include "sim/record_object.h"

namespace sim {

class EntryEnumerator final : public EnumeratorSkeleton<EntryEnumerator> {
public:
    using Entries = std::vector<ComRef<RecordObject>>;

    // Made with one reference, for the caller.
    static EntryEnumerator* Create(std::shared_ptr<const Entries> entries, CallLatency latency);

private:
    friend Skeleton;
    friend Unknown;

    EntryEnumerator(std::shared_ptr<const Entries> entries, CallLatency latency)
        : entries_(std::move(entries)), latency_(latency) {}
    ~EntryEnumerator() = default;

    template <class Call>
    HRESULT Answer(Call call) {
        return latency_.After(call);
    }
    // Hands out the objects without adding references: they stay the enumerator's.
    HRESULT ServeNext(ULONG count, DeviceRecordObject** entries, ULONG* fetched);
    HRESULT ServeSkip(ULONG count);
    HRESULT ServeReset();
    HRESULT ServeClone(DeviceEnumerator** copy);

    std::shared_ptr<const Entries> entries_;
    CallLatency latency_;
    size_t position_ = 0;
};

}  // namespace sim
