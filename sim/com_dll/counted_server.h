// A connectivity server as the DLL hands it out: the simulator's own, every call passed through,
// with the DLL kept in use while it lives. Listings come back as counted enumerators, so that an
// enumerator the caller keeps after the server goes still keeps the DLL loaded.
#pragma once

#include "device/server_skeleton.h"
#include "sim/com_dll/module_lifetime.h"
#include "sim/com_ref.h"

namespace comdll {

// QueryInterface is answered here rather than by the inner server, whose pointer must never
// leave the DLL.
class CountedServer final : public ServerSkeleton<CountedServer> {
public:
    // Takes over the caller's reference to `inner`. Null when out of memory; `inner` is then
    // released.
    static DeviceServer* Wrap(DeviceServer* inner);

private:
    friend Skeleton;
    friend Unknown;

    explicit CountedServer(DeviceServer* inner) : inner_(inner) {}
    ~CountedServer() = default;

    HRESULT NotServed(UnusedSlot slot) { return (inner_.get()->*slot)(); }
    HRESULT ServeRegisterSink(ProgressSinkInterface* sink);
    HRESULT ServeConnect(DWORD timeout);
    HRESULT ServeDisconnect();
    HRESULT ServeGetDriveLetters(const DevicePath* where, char* letters, DWORD size);
    HRESULT ServeGetDrive(const DevicePath* root, DeviceRecordObject** drive);
    HRESULT ServeFileCopy(const DevicePath* source, const DevicePath* target, uint16_t overwrite);
    HRESULT ServeFileDelete(const DevicePath* path);
    HRESULT ServeFileMove(const DevicePath* source, const DevicePath* target, uint16_t overwrite);
    HRESULT ServeListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                               uint16_t* count);
    HRESULT ServeDirCreate(const DevicePath* path);
    HRESULT ServeDirRemove(const DevicePath* path);
    HRESULT ServeDirCopy(const DevicePath* source, const DevicePath* target, uint16_t overwrite);
    HRESULT ServeDirMove(const DevicePath* source, const DevicePath* target, uint16_t overwrite);
    HRESULT ServeGetMachineInfo(DWORD kind, DeviceRecordObject** info);

    LiveObject live_;
    sim::ComRef<DeviceServer> inner_;
};

}  // namespace comdll
