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

#include "device/device_server.h"
#include "device/records.h"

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

// An object that hands out one record, as drives, entries and the machine information do.
class FakeRecordObject final : public DeviceRecordObject {
public:
    explicit FakeRecordObject(std::vector<uint8_t> bytes) : Bytes(std::move(bytes)) {}
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override { return ++Refs; }
    ULONG TRELLON_COM_CALL Release() override { return --Refs; }
    HRESULT TRELLON_COM_CALL GetRecord(const uint8_t** record) override;
    std::vector<uint8_t> Bytes;
    ULONG Refs = 1;
    int RecordReads = 0;
};

class FakeServer final : public DeviceServer {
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
    ULONG Refs = 1;
    int EnumeratorsCreated = 0;
    int EnumeratorsReleased = 0;

    std::vector<ServerCall> CallsOf(const std::string& operation) const;
    std::vector<std::string> Operations() const;

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override { return ++Refs; }
    ULONG TRELLON_COM_CALL Release() override;
    HRESULT TRELLON_COM_CALL RegisterSink(ProgressSinkInterface* sink) override;
    HRESULT TRELLON_COM_CALL Unused4() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL Unused5() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL Connect(DWORD timeout) override;
    HRESULT TRELLON_COM_CALL Disconnect() override;
    HRESULT TRELLON_COM_CALL GetDriveLetters(const DevicePath* where, char* letters,
                                             DWORD size) override;
    HRESULT TRELLON_COM_CALL GetDrive(const DevicePath* root, DeviceRecordObject** drive) override;
    HRESULT TRELLON_COM_CALL Unused10() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL Unused11() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL Unused12() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL FileCopy(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) override;
    HRESULT TRELLON_COM_CALL FileDelete(const DevicePath* path) override;
    HRESULT TRELLON_COM_CALL Unused15() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL FileMove(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) override;
    HRESULT TRELLON_COM_CALL Unused17() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL ListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                           uint16_t* count) override;
    HRESULT TRELLON_COM_CALL DirCreate(const DevicePath* path) override;
    HRESULT TRELLON_COM_CALL DirRemove(const DevicePath* path) override;
    HRESULT TRELLON_COM_CALL DirCopy(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) override;
    HRESULT TRELLON_COM_CALL DirMove(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) override;
    HRESULT TRELLON_COM_CALL Unused23() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL Unused24() override { return E_NOTIMPL; }
    HRESULT TRELLON_COM_CALL GetMachineInfo(DWORD kind, DeviceRecordObject** info) override;

    // Objects handed out stay alive as long as the server, as the plug-in never releases them.
    std::vector<std::unique_ptr<FakeRecordObject>> Objects;

private:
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
