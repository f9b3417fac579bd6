// The one skeleton under every connectivity server of ours (the simulated device, the DLL's
// counted server, the benchmarks' lean server, the tests' fake) and under their enumerators and
// record objects: the slot table in the interface's order, once, with IUnknown from ComObject.
//
// Each slot calls `Derived::Answer(call)` around the server's own handler for it (`ServeConnect`
// for Connect, and so on). A server declares the handlers of the slots it serves; every other
// slot answers E_NOTIMPL, and the slots no caller uses (Unused4 and the like) go to
// `Derived::NotServed(slot)`, E_NOTIMPL by default. `Answer` is where a server does what each of
// its calls does (waits for the link, counts the call, marks whose code runs); by default it only
// makes the call. The slots are final, so no server can answer one past `Answer`.
//
// Nothing here is virtual beyond the interface: the handlers and hooks are found in `Derived` at
// compile time, so the table of slots the caller sees is exactly the interface's. A class that
// keeps its handlers private names the skeleton as a friend (`friend Skeleton;`).
#pragma once

#include "device/com_object.h"
#include "device/device_server.h"

template <class Derived>
class ServerSkeleton : public ComObject<Derived, DeviceServer, IID_DeviceServer> {
public:
    using Skeleton = ServerSkeleton;
    using UnusedSlot = HRESULT (TRELLON_COM_CALL DeviceServer::*)();

    HRESULT TRELLON_COM_CALL RegisterSink(ProgressSinkInterface* sink) final {
        return Self().Answer([&] { return Self().ServeRegisterSink(sink); });
    }
    HRESULT TRELLON_COM_CALL Unused4() final { return Unused(&DeviceServer::Unused4); }
    HRESULT TRELLON_COM_CALL Unused5() final { return Unused(&DeviceServer::Unused5); }
    HRESULT TRELLON_COM_CALL Connect(DWORD timeout) final {
        return Self().Answer([&] { return Self().ServeConnect(timeout); });
    }
    HRESULT TRELLON_COM_CALL Disconnect() final {
        return Self().Answer([&] { return Self().ServeDisconnect(); });
    }
    HRESULT TRELLON_COM_CALL GetDriveLetters(const DevicePath* where, char* letters,
                                             DWORD size) final {
        return Self().Answer([&] { return Self().ServeGetDriveLetters(where, letters, size); });
    }
    HRESULT TRELLON_COM_CALL GetDrive(const DevicePath* root, DeviceRecordObject** drive) final {
        return Self().Answer([&] { return Self().ServeGetDrive(root, drive); });
    }
    HRESULT TRELLON_COM_CALL Unused10() final { return Unused(&DeviceServer::Unused10); }
    HRESULT TRELLON_COM_CALL Unused11() final { return Unused(&DeviceServer::Unused11); }
    HRESULT TRELLON_COM_CALL Unused12() final { return Unused(&DeviceServer::Unused12); }
    HRESULT TRELLON_COM_CALL FileCopy(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) final {
        return Self().Answer([&] { return Self().ServeFileCopy(source, target, overwrite); });
    }
    HRESULT TRELLON_COM_CALL FileDelete(const DevicePath* path) final {
        return Self().Answer([&] { return Self().ServeFileDelete(path); });
    }
    HRESULT TRELLON_COM_CALL Unused15() final { return Unused(&DeviceServer::Unused15); }
    HRESULT TRELLON_COM_CALL FileMove(const DevicePath* source, const DevicePath* target,
                                      uint16_t overwrite) final {
        return Self().Answer([&] { return Self().ServeFileMove(source, target, overwrite); });
    }
    HRESULT TRELLON_COM_CALL Unused17() final { return Unused(&DeviceServer::Unused17); }
    HRESULT TRELLON_COM_CALL ListDirectory(const DevicePath* pattern, DeviceEnumerator** entries,
                                           uint16_t* count) final {
        return Self().Answer([&] { return Self().ServeListDirectory(pattern, entries, count); });
    }
    HRESULT TRELLON_COM_CALL DirCreate(const DevicePath* path) final {
        return Self().Answer([&] { return Self().ServeDirCreate(path); });
    }
    HRESULT TRELLON_COM_CALL DirRemove(const DevicePath* path) final {
        return Self().Answer([&] { return Self().ServeDirRemove(path); });
    }
    HRESULT TRELLON_COM_CALL DirCopy(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) final {
        return Self().Answer([&] { return Self().ServeDirCopy(source, target, overwrite); });
    }
    HRESULT TRELLON_COM_CALL DirMove(const DevicePath* source, const DevicePath* target,
                                     uint16_t overwrite) final {
        return Self().Answer([&] { return Self().ServeDirMove(source, target, overwrite); });
    }
    HRESULT TRELLON_COM_CALL Unused23() final { return Unused(&DeviceServer::Unused23); }
    HRESULT TRELLON_COM_CALL Unused24() final { return Unused(&DeviceServer::Unused24); }
    HRESULT TRELLON_COM_CALL GetMachineInfo(DWORD kind, DeviceRecordObject** info) final {
        return Self().Answer([&] { return Self().ServeGetMachineInfo(kind, info); });
    }

protected:
    ServerSkeleton() = default;
    ~ServerSkeleton() = default;

    template <class Call>
    HRESULT Answer(Call call) {
        return call();
    }
    HRESULT NotServed(UnusedSlot) { return E_NOTIMPL; }

    HRESULT ServeRegisterSink(ProgressSinkInterface*) { return E_NOTIMPL; }
    HRESULT ServeConnect(DWORD) { return E_NOTIMPL; }
    HRESULT ServeDisconnect() { return E_NOTIMPL; }
    HRESULT ServeGetDriveLetters(const DevicePath*, char*, DWORD) { return E_NOTIMPL; }
    HRESULT ServeGetDrive(const DevicePath*, DeviceRecordObject**) { return E_NOTIMPL; }
    HRESULT ServeFileCopy(const DevicePath*, const DevicePath*, uint16_t) { return E_NOTIMPL; }
    HRESULT ServeFileDelete(const DevicePath*) { return E_NOTIMPL; }
    HRESULT ServeFileMove(const DevicePath*, const DevicePath*, uint16_t) { return E_NOTIMPL; }
    HRESULT ServeListDirectory(const DevicePath*, DeviceEnumerator**, uint16_t*) {
        return E_NOTIMPL;
    }
    HRESULT ServeDirCreate(const DevicePath*) { return E_NOTIMPL; }
    HRESULT ServeDirRemove(const DevicePath*) { return E_NOTIMPL; }
    HRESULT ServeDirCopy(const DevicePath*, const DevicePath*, uint16_t) { return E_NOTIMPL; }
    HRESULT ServeDirMove(const DevicePath*, const DevicePath*, uint16_t) { return E_NOTIMPL; }
    HRESULT ServeGetMachineInfo(DWORD, DeviceRecordObject**) { return E_NOTIMPL; }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    HRESULT Unused(UnusedSlot slot) {
        return Self().Answer([&] { return Self().NotServed(slot); });
    }
};

template <class Derived>
class EnumeratorSkeleton : public ComObject<Derived, DeviceEnumerator> {
public:
    using Skeleton = EnumeratorSkeleton;

    HRESULT TRELLON_COM_CALL Next(ULONG count, DeviceRecordObject** entries, ULONG* fetched) final {
        return Self().Answer([&] { return Self().ServeNext(count, entries, fetched); });
    }
    HRESULT TRELLON_COM_CALL Skip(ULONG count) final {
        return Self().Answer([&] { return Self().ServeSkip(count); });
    }
    HRESULT TRELLON_COM_CALL Reset() final {
        return Self().Answer([&] { return Self().ServeReset(); });
    }
    HRESULT TRELLON_COM_CALL Clone(DeviceEnumerator** copy) final {
        return Self().Answer([&] { return Self().ServeClone(copy); });
    }

protected:
    EnumeratorSkeleton() = default;
    ~EnumeratorSkeleton() = default;

    template <class Call>
    HRESULT Answer(Call call) {
        return call();
    }

    HRESULT ServeNext(ULONG, DeviceRecordObject**, ULONG*) { return E_NOTIMPL; }
    HRESULT ServeSkip(ULONG) { return E_NOTIMPL; }
    HRESULT ServeReset() { return E_NOTIMPL; }
    HRESULT ServeClone(DeviceEnumerator**) { return E_NOTIMPL; }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

template <class Derived>
class RecordSkeleton : public ComObject<Derived, DeviceRecordObject> {
public:
    using Skeleton = RecordSkeleton;

    HRESULT TRELLON_COM_CALL GetRecord(const uint8_t** record) final {
        return Self().Answer([&] { return Self().ServeGetRecord(record); });
    }

protected:
    RecordSkeleton() = default;
    ~RecordSkeleton() = default;

    template <class Call>
    HRESULT Answer(Call call) {
        return call();
    }

    HRESULT ServeGetRecord(const uint8_t**) { return E_NOTIMPL; }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};
