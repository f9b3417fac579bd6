// A drive, entry or machine-information object: it hands out a record of bytes that it owns.
#pragma once

#include <cstdint>
#include <vector>

#include "device/server_skeleton.h"
#include "sim/call_latency.h"

namespace sim {

// The plug-in reads the record in place and never releases the object, so whoever hands one out
// keeps a reference until it goes away itself; a caller that does follow the COM rules may
// AddRef and Release as it likes.
class RecordObject final : public RecordSkeleton<RecordObject> {
public:
    // Made with one reference, for the caller.
    static RecordObject* Create(std::vector<uint8_t> bytes, CallLatency latency);

    // Rewrites the record in place: a pointer handed out before stays valid and shows the news.
    // The new bytes must be as many as the old.
    void Refresh(const std::vector<uint8_t>& bytes);

private:
    friend Skeleton;
    friend Unknown;

    RecordObject(std::vector<uint8_t> bytes, CallLatency latency)
        : bytes_(std::move(bytes)), latency_(latency) {}
    ~RecordObject() = default;

    template <class Call>
    HRESULT Answer(Call call) {
        return latency_.After(call);
    }
    HRESULT ServeGetRecord(const uint8_t** record);

    std::vector<uint8_t> bytes_;
    CallLatency latency_;
};

}  // namespace sim
