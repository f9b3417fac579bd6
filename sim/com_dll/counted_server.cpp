/*
 * Gives callers a reference-counted shell around a DeviceServer. Wrap adopts the inner server;
 * AddRef and Release move the shell's own count, so the reference taken over is given back just
 * once, through inner_, when the shell is deleted. The device calls hand their arguments and
 * results on unchanged, and ListDirectory alone alters what comes back.
 */
#include "sim/com_dll/counted_server.h"

#include <new>

#include "sim/com_dll/counted_enumerator.h"

namespace comdll {

DeviceServer* CountedServer::Wrap(DeviceServer* inner) {
    if (inner == nullptr) return nullptr;
    // The new count starts at one, and that reference is the caller's.
    CountedServer* wrapped = new (std::nothrow) CountedServer(inner);
    // A failed nothrow new runs no constructor, so no ComRef has adopted the reference and it has
    // to be given back by hand.
    if (wrapped == nullptr) inner->Release();
    return wrapped;
}

HRESULT CountedServer::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // Answered here rather than by the inner server, whose pointer must never leave the DLL.
    if (iid == IID_IUnknown || iid == IID_DeviceServer) {
        *object = static_cast<DeviceServer*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CountedServer::AddRef() {
    return references_.Add();
}

ULONG CountedServer::Release() {
    ULONG left = 0;
    // The remaining count goes to a local because the members are gone after the delete. They are
    // destroyed in reverse order of declaration: inner_ lets go of the inner server first and
    // live_ goes last, so ModuleInUse stays true while the inner server is released.
    if (references_.Drop(&left)) delete this;
    return left;
}

HRESULT CountedServer::RegisterSink(ProgressSinkInterface* sink) {
    return inner_->RegisterSink(sink);
}

HRESULT CountedServer::Unused4() {
    return inner_->Unused4();
}

HRESULT CountedServer::Unused5() {
    return inner_->Unused5();
}

HRESULT CountedServer::Connect(DWORD timeout) {
    return inner_->Connect(timeout);
}

HRESULT CountedServer::Disconnect() {
    return inner_->Disconnect();
}

HRESULT CountedServer::GetDriveLetters(const DevicePath* where, char* letters, DWORD size) {
    return inner_->GetDriveLetters(where, letters, size);
}

HRESULT CountedServer::GetDrive(const DevicePath* root, DeviceRecordObject** drive) {
    return inner_->GetDrive(root, drive);
}

HRESULT CountedServer::Unused10() {
    return inner_->Unused10();
}

HRESULT CountedServer::Unused11() {
    return inner_->Unused11();
}

HRESULT CountedServer::Unused12() {
    return inner_->Unused12();
}

HRESULT CountedServer::FileCopy(const DevicePath* source, const DevicePath* target,
                                uint16_t overwrite) {
    return inner_->FileCopy(source, target, overwrite);
}

HRESULT CountedServer::FileDelete(const DevicePath* path) {
    return inner_->FileDelete(path);
}

HRESULT CountedServer::Unused15() {
    return inner_->Unused15();
}

HRESULT CountedServer::FileMove(const DevicePath* source, const DevicePath* target,
                                uint16_t overwrite) {
    return inner_->FileMove(source, target, overwrite);
}

HRESULT CountedServer::Unused17() {
    return inner_->Unused17();
}

HRESULT CountedServer::ListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                     uint16_t* count) {
    HRESULT result = inner_->ListDirectory(pattern, entries, count);
    // The pointer decides here, not the HRESULT: when there is no enumerator to wrap, the inner
    // result goes back as it is.
    if (entries == nullptr || *entries == nullptr) return result;
    *entries = CountedEnumerator::Wrap(*entries);
    if (*entries != nullptr) return result;
    // Wrapping failed, so *entries is null by now and the count must not promise entries: an inner
    // count of 5 with S_OK turns into null, 0 and E_OUTOFMEMORY.
    if (count != nullptr) *count = 0;
    return E_OUTOFMEMORY;
}

HRESULT CountedServer::DirCreate(const DevicePath* path) {
    return inner_->DirCreate(path);
}

HRESULT CountedServer::DirRemove(const DevicePath* path) {
    return inner_->DirRemove(path);
}

HRESULT CountedServer::DirCopy(const DevicePath* source, const DevicePath* target,
                               uint16_t overwrite) {
    return inner_->DirCopy(source, target, overwrite);
}

HRESULT CountedServer::DirMove(const DevicePath* source, const DevicePath* target,
                               uint16_t overwrite) {
    return inner_->DirMove(source, target, overwrite);
}

HRESULT CountedServer::Unused23() {
    return inner_->Unused23();
}

HRESULT CountedServer::Unused24() {
    return inner_->Unused24();
}

HRESULT CountedServer::GetMachineInfo(DWORD kind, DeviceRecordObject** info) {
    return inner_->GetMachineInfo(kind, info);
}

}  // namespace comdll
