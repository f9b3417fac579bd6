// The device vendor's in-process connectivity server as Trellon calls it, and the callback
// interface it calls back. Virtual functions stand in slot order; slots Trellon never calls are
// declared all the same, so that the slot numbers hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

// {3C476920-F450-11CF-885E-0020AFC04E78}
extern const CLSID CLSID_DeviceServer;
// {C7FDCD80-4E38-11D2-A7C6-0060087AC800}
extern const IID IID_DeviceServer;
// {C7FDCD81-4E38-11D2-A7C6-0060087AC800}
extern const IID IID_ProgressSink;

// Where a path lives, as the server counts it.
constexpr uint16_t kLocationPc = 1;
constexpr uint16_t kLocationDevice = 2;

// Server results are 32-bit Win32 codes.
constexpr HRESULT kServerOk = 0;
constexpr HRESULT kErrorAlreadyExists = 183;       // target exists, overwrite not asked
constexpr HRESULT kErrorOperationAborted = 995;    // stopped on the user's request
constexpr HRESULT kErrorActiveConnections = 2402;  // Connect: already connected

#pragma pack(push, 1)
// The argument record naming a path for the server: a location tag, then a zero-terminated
// ANSI path.
struct DevicePath {
    uint16_t Location;
    char Path[260];
};
#pragma pack(pop)
static_assert(sizeof(DevicePath) == 262, "DevicePath: tag at 0, path at 2");
static_assert(offsetof(DevicePath, Path) == 2, "DevicePath: tag at 0, path at 2");

// Drive, entry and machine-information objects: each hands out its record at slot 3. The record
// stays the server's; the plug-in reads it in place and makes no further call on the object.
struct DeviceRecordObject : IUnknown {
    virtual HRESULT TRELLON_COM_CALL GetRecord(const uint8_t** record) = 0;

protected:
    ~DeviceRecordObject() = default;
};

struct DeviceEnumerator : IUnknown {
    virtual HRESULT TRELLON_COM_CALL Next(ULONG count, DeviceRecordObject** entries,
                                          ULONG* fetched) = 0;            // slot 3
    virtual HRESULT TRELLON_COM_CALL Skip(ULONG count) = 0;               // slot 4
    virtual HRESULT TRELLON_COM_CALL Reset() = 0;                         // slot 5
    virtual HRESULT TRELLON_COM_CALL Clone(DeviceEnumerator** copy) = 0;  // slot 6

protected:
    ~DeviceEnumerator() = default;
};

struct ProgressSinkInterface : IUnknown {
    virtual HRESULT TRELLON_COM_CALL OnProgress(uint16_t percent, int32_t* cancel) = 0;  // 3
    virtual HRESULT TRELLON_COM_CALL OnProgressText(const char* text) = 0;               // 4
    virtual HRESULT TRELLON_COM_CALL ReportZero(DWORD first, DWORD* out) = 0;            // 5
    virtual HRESULT TRELLON_COM_CALL Ignore(DWORD first, DWORD second) = 0;              // 6

protected:
    ~ProgressSinkInterface() = default;
};

struct DeviceServer : IUnknown {
    virtual HRESULT TRELLON_COM_CALL RegisterSink(ProgressSinkInterface* sink) = 0;  // 3
    virtual HRESULT TRELLON_COM_CALL Unused4() = 0;                                  // 4
    virtual HRESULT TRELLON_COM_CALL Unused5() = 0;                                  // 5
    virtual HRESULT TRELLON_COM_CALL Connect(DWORD timeout) = 0;                     // 6
    virtual HRESULT TRELLON_COM_CALL Disconnect() = 0;                               // 7
    virtual HRESULT TRELLON_COM_CALL GetDriveLetters(const DevicePath* where, char* letters,
                                                     DWORD size) = 0;  // 8
    virtual HRESULT TRELLON_COM_CALL GetDrive(const DevicePath* root,
                                              DeviceRecordObject** drive) = 0;  // 9
    virtual HRESULT TRELLON_COM_CALL Unused10() = 0;                            // 10
    virtual HRESULT TRELLON_COM_CALL Unused11() = 0;                            // 11
    virtual HRESULT TRELLON_COM_CALL Unused12() = 0;                            // 12
    virtual HRESULT TRELLON_COM_CALL FileCopy(const DevicePath* source, const DevicePath* target,
                                              uint16_t overwrite) = 0;        // 13
    virtual HRESULT TRELLON_COM_CALL FileDelete(const DevicePath* path) = 0;  // 14
    virtual HRESULT TRELLON_COM_CALL Unused15() = 0;                          // 15
    virtual HRESULT TRELLON_COM_CALL FileMove(const DevicePath* source, const DevicePath* target,
                                              uint16_t overwrite) = 0;  // 16
    virtual HRESULT TRELLON_COM_CALL Unused17() = 0;                    // 17
    virtual HRESULT TRELLON_COM_CALL ListDirectory(const DevicePath* pattern,
                                                   DeviceEnumerator** entries,
                                                   uint16_t* count) = 0;     // 18
    virtual HRESULT TRELLON_COM_CALL DirCreate(const DevicePath* path) = 0;  // 19
    virtual HRESULT TRELLON_COM_CALL DirRemove(const DevicePath* path) = 0;  // 20
    virtual HRESULT TRELLON_COM_CALL DirCopy(const DevicePath* source, const DevicePath* target,
                                             uint16_t overwrite) = 0;  // 21
    virtual HRESULT TRELLON_COM_CALL DirMove(const DevicePath* source, const DevicePath* target,
                                             uint16_t overwrite) = 0;  // 22
    virtual HRESULT TRELLON_COM_CALL Unused23() = 0;                   // 23
    virtual HRESULT TRELLON_COM_CALL Unused24() = 0;                   // 24
    virtual HRESULT TRELLON_COM_CALL GetMachineInfo(DWORD kind,
                                                    DeviceRecordObject** info) = 0;  // 25

protected:
    ~DeviceServer() = default;
};
