/*
 * Gives the COM callback object its identity and lifetime: a successful QueryInterface takes a
 * reference through AddRef, and the Release that brings the count to 0 deletes the object.
 */
#include "fileops/progress_sink.h"

#include <cstring>

HRESULT TRELLON_COM_CALL ProgressSink::QueryInterface(REFIID iid, void** object) {
    *object = nullptr;
    if (std::memcmp(&iid, &IID_IUnknown, sizeof(IID)) != 0 &&
        std::memcmp(&iid, &IID_ProgressSink, sizeof(IID)) != 0)
        return E_NOINTERFACE;
    *object = static_cast<ProgressSinkInterface*>(this);
    AddRef();
    return S_OK;
}

ULONG TRELLON_COM_CALL ProgressSink::AddRef() {
    return static_cast<ULONG>(++RefCount);
}

ULONG TRELLON_COM_CALL ProgressSink::Release() {
    // Kept in a local because RefCount is gone once the object is deleted.
    LONG count = --RefCount;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

HRESULT TRELLON_COM_CALL ProgressSink::ReportZero(DWORD, DWORD* out) {
    *out = 0;
    return S_OK;
}

HRESULT TRELLON_COM_CALL ProgressSink::Ignore(DWORD, DWORD) {
    return S_OK;
}
