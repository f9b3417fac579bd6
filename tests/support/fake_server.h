// A scripted stand-in for the device's connectivity server: each operation's result is set per
// test, its outputs come from plain data, and every call is logged with its arguments.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/records.h"
#include "device/server_skeleton.h"
#include "tests/support/allocation_side.h"

struct ServerCall {
    std::string Operation;
    uint16_t Location = 0;
    std::string Path;
    uint16_t TargetLocation = 0;
    std::string Target;
    uint32_t Number = 0;  // Connect's timeout, the overwrite flag, GetMachineInfo's kind
    // The path records as they arrived, byte for byte, for the tests that pin their layout.
    std::vector<uint8_t> PathBytes;
    std::vector<uint8_t> TargetBytes;
};

// An object that hands out one record, as drives, entries and the machine information do. The
// server keeps it (in Objects) for its own life: a Release deletes nothing.
class FakeRecordObject final : public RecordSkeleton<FakeRecordObject> {
public:
    explicit FakeRecordObject(std::vector<uint8_t> bytes) : Bytes(std::move(bytes)) {}
    std::vector<uint8_t> Bytes;
    int RecordReads = 0;

private:
    friend Skeleton;
    friend Unknown;

    template <class Call>
    HRESULT Answer(Call call) {
        OutsideThePlugin outside;
        return call();
    }
    void Released(ULONG) {}
    HRESULT ServeGetRecord(const uint8_t** record);
};

// A reference count as the tests read it: it compares and prints as the number it holds.
struct CountShown {
    const ReferenceCount& count;
    operator ULONG() const { return count.Count(); }
};

class FakeServer final : public ServerSkeleton<FakeServer> {
public:
    FakeServer();
    ~FakeServer();

    // Result of the next calls of an operation, in order; 0 once the list is used up.
    std::map<std::string, std::deque<HRESULT>> Results;
    std::vector<ServerCall> Calls;

    char Letters[32] = {};
    std::map<char, std::vector<uint8_t>> DriveRecords;
    // Listing pattern (ANSI, as sent) -> entry records.
    std::map<std::string, std::vector<std::vector<uint8_t>>> Directories;
    std::optional<uint16_t> AnnouncedCount;  // overrides the number of entries announced
    std::optional<ULONG> FetchedCount;       // overrides the number Next reports
    std::vector<uint8_t> MachineInfo;
    // Runs inside a transfer call, as the real server calls the sink while it copies.
    std::function<void(FakeServer&)> DuringTransfer;
    // Runs inside FileDelete and DirRemove, while the server deletes.
    std::function<void(FakeServer&)> DuringDelete;

    ProgressSinkInterface* Sink = nullptr;
    // Made with the one reference the test holds.
    const CountShown Refs{references_};
    int EnumeratorsCreated = 0;
    int EnumeratorsReleased = 0;

    std::vector<ServerCall> CallsOf(const std::string& operation) const;
    std::vector<std::string> Operations() const;

    // Objects handed out stay alive as long as the server, as the plug-in never releases them.
    std::vector<std::unique_ptr<FakeRecordObject>> Objects;

private:
    friend Skeleton;
    friend Unknown;

    // Every call is the device's work, not the plug-in's.
    template <class Call>
    HRESULT Answer(Call call) {
        OutsideThePlugin outside;
        return call();
    }
    // The last reference the plug-in gives back lets go of the sink, as a server does; the
    // object itself is the test's.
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

    HRESULT Next(const std::string& operation);
    HRESULT Log(const std::string& operation, const DevicePath* path,
                const DevicePath* target = nullptr, uint32_t number = 0);
    HRESULT Transfer(const char* operation, const DevicePath* source, const DevicePath* target,
                     uint16_t overwrite);
};

// Registers a server's class object under the device server's class id for the life of the
// registration, as the stand-in host does.
class ServerRegistration {
public:
    explicit ServerRegistration(FakeServer* server);
    ~ServerRegistration();
    ServerRegistration(const ServerRegistration&) = delete;
    ServerRegistration& operator=(const ServerRegistration&) = delete;

private:
    struct Factory;
    std::unique_ptr<Factory> factory_;
    DWORD cookie_ = 0;
};

std::vector<uint8_t> MakeDriveRecord(const std::string& name, const std::string& description,
                                     uint32_t uniqueId = 0, uint32_t totalSize = 0,
                                     uint32_t freeSpace = 0);
std::vector<uint8_t> MakeEntryRecord(const std::string& longName, const std::string& shortName,
                                     uint32_t attributes = 0, uint32_t size = 0,
                                     uint64_t lastWriteTime = 0);
