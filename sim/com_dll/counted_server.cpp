/*
 * Hands each call to the inner server with its arguments and result unchanged, except for
 * directory listings, whose enumerator is swapped for a counted one on the way out. Drive and
 * machine information records go out just as the inner server gave them.
 */
#include "sim/com_dll/counted_server.h"

#include <new>

#include "sim/com_dll/counted_enumerator.h"

namespace comdll {

DeviceServer* CountedServer::Wrap(DeviceServer* inner) {
    if (inner == nullptr) return nullptr;
    // The nothrow form turns a lack of memory into null, which the callers report as E_OUTOFMEMORY
    // instead of letting an exception cross the COM boundary.
    CountedServer* wrapped = new (std::nothrow) CountedServer(inner);
    if (wrapped == nullptr) inner->Release();
    return wrapped;
}

HRESULT CountedServer::ServeRegisterSink(ProgressSinkInterface* sink) {
    return inner_->RegisterSink(sink);
}

HRESULT CountedServer::ServeConnect(DWORD timeout) {
    return inner_->Connect(timeout);
}

HRESULT CountedServer::ServeDisconnect() {
    return inner_->Disconnect();
}

HRESULT CountedServer::ServeGetDriveLetters(const DevicePath* where, char* letters, DWORD size) {
    return inner_->GetDriveLetters(where, letters, size);
}

HRESULT CountedServer::ServeGetDrive(const DevicePath* root, DeviceRecordObject** drive) {
    return inner_->GetDrive(root, drive);
}

HRESULT CountedServer::ServeFileCopy(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) {
    return inner_->FileCopy(source, target, overwrite);
}

HRESULT CountedServer::ServeFileDelete(const DevicePath* path) {
    return inner_->FileDelete(path);
}

HRESULT CountedServer::ServeFileMove(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) {
    return inner_->FileMove(source, target, overwrite);
}

HRESULT CountedServer::ServeListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                          uint16_t* count) {
    HRESULT result = inner_->ListDirectory(pattern, entries, count);
    // With no `entries` or no enumerator there is nothing to wrap, so the inner result and count
    // stand.
    if (entries == nullptr || *entries == nullptr) return result;
    *entries = CountedEnumerator::Wrap(*entries);
    // The inner result is returned rather than a plain S_OK, so that any other success code
    // survives the wrapping.
    if (*entries != nullptr) return result;
    // The inner call may already have stored a count, say 12; as Wrap has released the enumerator,
    // the count goes back to 0 to match the null in `entries`.
    if (count != nullptr) *count = 0;
    return E_OUTOFMEMORY;
}

HRESULT CountedServer::ServeDirCreate(const DevicePath* path) {
    return inner_->DirCreate(path);
}

HRESULT CountedServer::ServeDirRemove(const DevicePath* path) {
    return inner_->DirRemove(path);
}

HRESULT CountedServer::ServeDirCopy(const DevicePath* source, const DevicePath* target,
                                    uint16_t overwrite) {
    return inner_->DirCopy(source, target, overwrite);
}

HRESULT CountedServer::ServeDirMove(const DevicePath* source, const DevicePath* target,
                                    uint16_t overwrite) {
    return inner_->DirMove(source, target, overwrite);
}

HRESULT CountedServer::ServeGetMachineInfo(DWORD kind, DeviceRecordObject** info) {
    return inner_->GetMachineInfo(kind, info);
}

}  // namespace comdll
