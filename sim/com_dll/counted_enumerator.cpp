/*
 * Wraps a device enumerator so that a LiveObject exists as long as the wrapper does, and forwards
 * the listing calls to the inner one. Clones are wrapped too, so a copy can outlive its source and
 * still be counted.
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

HRESULT CountedEnumerator::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // The enumerator has no identifier of its own; it is reached only through ListDirectory.
    if (iid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CountedEnumerator::AddRef() {
    return references_.Add();
}

ULONG CountedEnumerator::Release() {
    ULONG left = 0;
    // `left` is a local because `references_` is gone after the delete.
    if (references_.Drop(&left)) delete this;
    return left;
}

HRESULT CountedEnumerator::Next(ULONG count, DeviceRecordObject** entries, ULONG* fetched) {
    return inner_->Next(count, entries, fetched);
}

HRESULT CountedEnumerator::Skip(ULONG count) {
    return inner_->Skip(count);
}

HRESULT CountedEnumerator::Reset() {
    return inner_->Reset();
}

HRESULT CountedEnumerator::Clone(DeviceEnumerator** copy) {
    HRESULT result = inner_->Clone(copy);
    if (copy == nullptr || *copy == nullptr) return result;
    *copy = Wrap(*copy);
    // A null here means Wrap failed and has already released the inner clone, so the inner call's
    // success must not be reported.
    return *copy != nullptr ? result : E_OUTOFMEMORY;
}

}  // namespace comdll
