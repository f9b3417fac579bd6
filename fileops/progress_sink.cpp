#include "fileops/progress_sink.h"

#include <cstring>

HRESULT TRELLON_COM_CALL ProgressSink::QueryInterface(REFIID iid, void** object) {
    // Nowhere to put the answer: nothing is counted either.
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (std::memcmp(&iid, &IID_IUnknown, sizeof(IID)) != 0 &&
        std::memcmp(&iid, &IID_ProgressSink, sizeof(IID)) != 0)
        return E_NOINTERFACE;
    *object = static_cast<ProgressSinkInterface*>(this);
    AddRef();
    return S_OK;
}

ULONG TRELLON_COM_CALL ProgressSink::AddRef() {
    return static_cast<ULONG>(RefCount.fetch_add(1) + 1);
}

ULONG TRELLON_COM_CALL ProgressSink::Release() {
    // The count after this release, as this thread made it: only the release that reached zero
    // frees the sink, and nothing of the object is read after that.
    LONG count = RefCount.fetch_sub(1) - 1;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

HRESULT TRELLON_COM_CALL ProgressSink::ReportZero(DWORD, DWORD* out) {
    if (out == nullptr) return E_POINTER;
    *out = 0;
    return S_OK;
}

HRESULT TRELLON_COM_CALL ProgressSink::Ignore(DWORD, DWORD) {
    return S_OK;
}
