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

#include "device/device_server.h"
#include "sim/com_object.h"
#include "sim/device_folder.h"
#include "sim/record_layouts.h"
#include "sim/record_object.h"
#include "sim/settings.h"
#include "sim/transfers.h"

namespace sim {

class SimulatedServer final : public DeviceServer {
public:
    // Made with one reference, for the caller.
    static SimulatedServer* Create(std::filesystem::path deviceRoot,
                                   std::shared_ptr<const DeviceSettings> settings);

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
    enum class TransferKind { FileCopy, FileMove, DirCopy, DirMove };

    SimulatedServer(std::filesystem::path deviceRoot,
                    std::shared_ptr<const DeviceSettings> settings);
    ~SimulatedServer() = default;

    // The checks every device operation makes first: the connection, then the injected faults
    // for the operation and for each device path it names.
    HRESULT Admit(const char* operation, const DevicePath* first,
                  const DevicePath* second = nullptr) const;
    HRESULT FaultForPath(const DevicePath* path) const;
    HRESULT ResolveDevicePath(const DevicePath* path, DeviceLocation* location);
    HRESULT Transfer(TransferKind kind, const DevicePath* source, const DevicePath* target,
                     uint16_t overwrite);
    DriveFacts DriveFactsOf(char letter) const;

    ReferenceCount references_;
    DeviceFolder folder_;
    std::shared_ptr<const DeviceSettings> settings_;
    ComRef<ProgressSinkInterface> sink_;
    bool connected_ = false;
    std::map<char, ComRef<RecordObject>> drives_;
    ComRef<RecordObject> machineInfo_;
};

}  // namespace sim
