// A connectivity server as the DLL hands it out: the simulator's own, every call passed through,
// with the DLL kept in use while it lives. Listings come back as counted enumerators, so that an
// enumerator the caller keeps after the server goes still keeps the DLL loaded.
#pragma once

#include "device/device_server.h"
#include "sim/com_dll/module_lifetime.h"
#include "sim/com_object.h"

namespace comdll {

class CountedServer final : public DeviceServer {
public:
    // Takes over the caller's reference to `inner`. Null when out of memory; `inner` is then
    // released.
    static DeviceServer* Wrap(DeviceServer* inner);

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override;
    ULONG TRELLON_COM_CALL Release() override;

    HRESULT TRELLON_COM_CALL RegisterSink(ProgressSinkInterface* sink) override;
    HRESULT TRELLON_COM_CALL Unused4() override;
    HRESULT TRELLON_COM_CALL Unused5() override;
    HRESULT TRELLON_COM_CALL Connect(DWORD timeout) override;
    HRESULT TRELLON_COM_CALL Disconnect() override;
    HRESULT TRELLON_COM_CALL GetDriveLetters(const DevicePath* where, char* letters,
                                             DWORD size) override;
    HRESULT TRELLON_COM_CALL GetDrive(const DevicePath* root, DeviceRecordObject** drive) override;
    HRESULT TRELLON_COM_CALL Unused10() override;
    HRESULT TRELLON_COM_CALL Unused11() override;
    HRESULT TRELLON_COM_CALL Unused12() override;
    HRESULT TRELLON_COM_CALL FileCopy(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) override;
    HRESULT TRELLON_COM_CALL FileDelete(const DevicePath* path) override;
    HRESULT TRELLON_COM_CALL Unused15() override;
    HRESULT TRELLON_COM_CALL FileMove(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) override;
    HRESULT TRELLON_COM_CALL Unused17() override;
    HRESULT TRELLON_COM_CALL ListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                           uint16_t* count) override;
    HRESULT TRELLON_COM_CALL DirCreate(const DevicePath* path) override;
    HRESULT TRELLON_COM_CALL DirRemove(const DevicePath* path) override;
    HRESULT TRELLON_COM_CALL DirCopy(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) override;
    HRESULT TRELLON_COM_CALL DirMove(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) override;
    HRESULT TRELLON_COM_CALL Unused23() override;
    HRESULT TRELLON_COM_CALL Unused24() override;
    HRESULT TRELLON_COM_CALL GetMachineInfo(DWORD kind, DeviceRecordObject** info) override;

private:
    explicit CountedServer(DeviceServer* inner) : inner_(inner) {}
    ~CountedServer() = default;

    LiveObject live_;
    sim::ReferenceCount references_;
    sim::ComRef<DeviceServer> inner_;
};

}  // namespace comdll
