/*
 * Forwards each enumerator call to the inner enumerator and wraps its clones too, so that a clone
 * which outlives the original still counts as a live object.
 */
#include "sim/com_dll/counted_enumerator.h"

#include <new>

namespace comdll {

DeviceEnumerator* CountedEnumerator::Wrap(DeviceEnumerator* inner) {
    if (inner == nullptr) return nullptr;
    CountedEnumerator* wrapped = new (std::nothrow) CountedEnumerator(inner);
    if (wrapped == nullptr) inner->Release();
    return wrapped;
}

HRESULT CountedEnumerator::ServeNext(ULONG count, DeviceRecordObject** entries, ULONG* fetched) {
    return inner_->Next(count, entries, fetched);
}

HRESULT CountedEnumerator::ServeSkip(ULONG count) {
    return inner_->Skip(count);
}

HRESULT CountedEnumerator::ServeReset() {
    return inner_->Reset();
}

HRESULT CountedEnumerator::ServeClone(DeviceEnumerator** copy) {
    HRESULT result = inner_->Clone(copy);
    if (copy == nullptr || *copy == nullptr) return result;
    *copy = Wrap(*copy);
    // When Wrap returns null it has already released the inner clone, so the caller gets null and
    // has nothing to free.
    return *copy != nullptr ? result : E_OUTOFMEMORY;
}

}  // namespace comdll
