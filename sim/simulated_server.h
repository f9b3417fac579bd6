// The connectivity server over a device folder.
//
// Until Connect succeeds, and after Disconnect, every operation but RegisterSink, Connect and
// Disconnect gives kDeviceNotConnected (1167), as a server whose cable is out would; Disconnect
// without a connection gives the same. Transfers run between the PC (location 1) and the device
// (location 2) in either direction; PC to PC and device to device are refused with
// kInvalidParameter (87). Drive, entry and machine-information objects stay the server's (or
// the enumerator's): callers need not release them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "device/server_skeleton.h"
#include "sim/call_latency.h"
#include "sim/com_ref.h"
#include "sim/device_folder.h"
#include "sim/guarded_call.h"
#include "sim/record_layouts.h"
#include "sim/record_object.h"
#include "sim/settings.h"
#include "sim/transfers.h"

namespace sim {

class SimulatedServer final : public ServerSkeleton<SimulatedServer> {
public:
    // Made with one reference, for the caller. `wait` is how a call waits for the link's
    // latency (settings->link.callLatencyMs), there and in the objects the server hands out.
    static SimulatedServer* Create(std::filesystem::path deviceRoot,
                                   std::shared_ptr<const DeviceSettings> settings,
                                   LinkWait wait = SleepOnThisThread);

private:
    enum class TransferKind { FileCopy, FileMove, DirCopy, DirMove };

    friend Skeleton;
    friend Unknown;

    SimulatedServer(std::filesystem::path deviceRoot,
                    std::shared_ptr<const DeviceSettings> settings, LinkWait wait);
    ~SimulatedServer() = default;

    // Every call waits for the link first, the slots nobody uses too, and throws nothing.
    template <class Call>
    HRESULT Answer(Call call) {
        return latency_.After([&] { return Guarded(call); });
    }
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

    // The checks every device operation makes first: the connection, then the injected faults
    // for the operation and for each device path it names.
    HRESULT Admit(const char* operation, const DevicePath* first,
                  const DevicePath* second = nullptr) const;
    HRESULT FaultForPath(const DevicePath* path) const;
    HRESULT ResolveDevicePath(const DevicePath* path, DeviceLocation* location);
    HRESULT Transfer(TransferKind kind, const DevicePath* source, const DevicePath* target,
                     uint16_t overwrite);
    DriveFacts DriveFactsOf(char letter) const;

    DeviceFolder folder_;
    std::shared_ptr<const DeviceSettings> settings_;
    CallLatency latency_;
    ComRef<ProgressSinkInterface> sink_;
    bool connected_ = false;
    std::map<char, ComRef<RecordObject>> drives_;
    ComRef<RecordObject> machineInfo_;
};

}  // namespace sim
