/*
 * Counts the references to a record object and hands out a pointer straight into its byte vector,
 * which is good only while the object lives.
 */
#include "sim/record_object.h"

#include <algorithm>

#include "sim/win32_codes.h"

namespace sim {

RecordObject* RecordObject::Create(std::vector<uint8_t> bytes) {
    return new RecordObject(std::move(bytes));
}

HRESULT RecordObject::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG RecordObject::AddRef() {
    return references_.Add();
}

ULONG RecordObject::Release() {
    ULONG left = 0;
    // The count to return sits in a local, as no member may be touched after the delete.
    if (references_.Drop(&left)) delete this;
    return left;
}

HRESULT RecordObject::GetRecord(const uint8_t** record) {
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
