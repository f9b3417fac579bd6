// A connectivity server that costs next to nothing: what it hands out is made up front, its
// copies and moves move no bytes, and all it keeps track of is how often it was called. A copy
// or move reports its progress to the registered sink as a server does, after every 64 KiB of
// the size it is told its files have.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/prepared_directory.h"
#include "device/device_server.h"
#include "device/records.h"

// The server's enumerator over one prepared directory; the server keeps one and reuses it.
class PreparedEnumerator final : public DeviceEnumerator {
public:
    void Start(const PreparedDirectory* directory);
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override { return ++refs_; }
    ULONG TRELLON_COM_CALL Release() override { return --refs_; }
    HRESULT TRELLON_COM_CALL Next(ULONG count, DeviceRecordObject** entries,
                                  ULONG* fetched) override;
    HRESULT TRELLON_COM_CALL Skip(ULONG count) override;
    HRESULT TRELLON_COM_CALL Reset() override;
    HRESULT TRELLON_COM_CALL Clone(DeviceEnumerator** copy) override;

private:
    const PreparedDirectory* directory_ = nullptr;
    size_t position_ = 0;
    ULONG refs_ = 0;
};

// The device's drives and machine information, as records.
struct PreparedDrive final : DeviceRecordObject {
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override { return 1; }
    ULONG TRELLON_COM_CALL Release() override { return 1; }
    HRESULT TRELLON_COM_CALL GetRecord(const uint8_t** record) override;
    std::vector<uint8_t> Bytes;
};

class LeanServer final : public DeviceServer {
public:
    LeanServer();

    // Calls of every slot since the server was made.
    uint64_t Calls = 0;
    // What ListDirectory lists, whatever the pattern; an empty folder while unset (the panel lists
    // a typed place once before it goes there).
    const PreparedDirectory* Listing = nullptr;
    // When set, FileCopy keeps a copy of both records of every call (source, then target), so a
    // floor can be checked against the plug-in outside the timed loops.
    std::vector<DevicePath>* Capture = nullptr;
    // The sink the plug-in registered at start-up.
    ProgressSinkInterface* Sink = nullptr;
    // The size every file of a copy or move is taken to have. 0: the call reports no progress at
    // all, so that the transfer loop can be timed without the progress box.
    uint64_t StatedFileBytes = 0;
    // Progress reports made to the sink since the server was made.
    uint64_t ProgressCalls = 0;

    // Reports the first `count` drives A, B, C, ... (at most 26).
    void SetDriveCount(int count);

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
    static constexpr int kLetters = 26;
    // OnProgress after each chunk of StatedFileBytes; 995 when the sink asks to stop.
    HRESULT ReportProgress();
    PreparedEnumerator enumerator_;
    PreparedDirectory emptyFolder_;
    PreparedDrive drives_[kLetters];
    PreparedDrive machine_;
    int driveCount_ = 0;
    ULONG refs_ = 1;
};
