#include "sim/record_object.h"

#include <algorithm>

namespace sim {

RecordObject* RecordObject::Create(std::vector<uint8_t> bytes, CallLatency latency) {
    return new RecordObject(std::move(bytes), latency);
}

HRESULT RecordObject::ServeGetRecord(const uint8_t** record) {
    if (record == nullptr) return E_POINTER;
    *record = bytes_.data();
    return S_OK;
}

void RecordObject::Refresh(const std::vector<uint8_t>& bytes) {
    // Copying without resizing keeps the vector's storage, and so the pointers from GetRecord,
    // where they are.
    std::copy_n(bytes.begin(), std::min(bytes.size(), bytes_.size()), bytes_.begin());
}

}  // namespace sim
