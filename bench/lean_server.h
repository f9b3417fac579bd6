// A connectivity server that costs next to nothing: what it hands out is made up front, its
// copies and moves move no bytes, and all it keeps track of is how often it was called. A copy
// or move reports its progress to the registered sink as a server does, after every 64 KiB of
// the size it is told its files have.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/prepared_directory.h"
#include "device/records.h"
#include "device/server_skeleton.h"

// The server's enumerator over one prepared directory; the server keeps one and reuses it. It
// answers no QueryInterface but IUnknown's.
class PreparedEnumerator final : public EnumeratorSkeleton<PreparedEnumerator> {
public:
    // Starts a listing of `directory`, with one reference for the plug-in.
    void Start(const PreparedDirectory* directory);

private:
    friend Skeleton;
    friend Unknown;

    // The server owns it: the plug-in's last Release deletes nothing.
    void Released(ULONG) {}
    HRESULT ServeNext(ULONG count, DeviceRecordObject** entries, ULONG* fetched);
    HRESULT ServeReset();

    const PreparedDirectory* directory_ = nullptr;
    size_t position_ = 0;
};

// The device's drives and machine information, as records.
class PreparedDrive final : public RecordSkeleton<PreparedDrive> {
public:
    std::vector<uint8_t> Bytes;

private:
    friend Skeleton;
    friend Unknown;

    // The server owns it, and the plug-in never releases it.
    void Released(ULONG) {}
    HRESULT ServeGetRecord(const uint8_t** record);
};

class LeanServer final : public ServerSkeleton<LeanServer> {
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

private:
    friend Skeleton;
    friend Unknown;

    // Every slot is counted, the ones the plug-in never calls too, so a stray call would show.
    template <class Call>
    HRESULT Answer(Call call) {
        ++Calls;
        return call();
    }
    // The last reference the plug-in gives back lets go of the sink, as a server does; the
    // object itself belongs to the benchmark program.
    void Released(ULONG left);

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

    static constexpr int kLetters = 26;
    // OnProgress after each chunk of StatedFileBytes; 995 when the sink asks to stop.
    HRESULT ReportProgress();
    PreparedEnumerator enumerator_;
    PreparedDirectory emptyFolder_;
    PreparedDrive drives_[kLetters];
    PreparedDrive machine_;
    int driveCount_ = 0;
};
