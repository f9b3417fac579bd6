// The simulated device's server behind a forwarding one of ours: it writes every call into the
// step's journal, fails the call a step's plan names with the plan's code before the real server
// sees it, reports a real listing's count as 0 when told to, and relays the progress callbacks
// to the plug-in's sink, delivering Esc or Ctrl+Break at the callback the plan names.
#pragma once

#include <functional>

#include "device/device_server.h"
#include "tests/randomized/session_journal.h"

namespace randomized {

// The code a failed listing answers with: access denied.
constexpr HRESULT kListingFailure = 5;

struct FaultPlan {
    int failCall = 0;  // 1-based among the step's calls; 0: none
    HRESULT failCode = 0;
    int lieAtListing = 0;        // 1-based among the step's ListDirectory calls; 0: none
    int failListing = 0;         // the same, failed with kListingFailure
    bool spareListings = false;  // failCall counts no ListDirectory call
    int stopAtProgress = 0;      // 1-based among the step's progress callbacks; 0: none
    StopKind stop = StopKind::None;
};

class FaultServer;

// Relays the server's callbacks to the plug-in's sink.
class RelaySink final : public ProgressSinkInterface {
public:
    explicit RelaySink(FaultServer& server) : server_(server) {}
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override { return 2; }
    ULONG TRELLON_COM_CALL Release() override { return 1; }
    HRESULT TRELLON_COM_CALL OnProgress(uint16_t percent, int32_t* cancel) override;
    HRESULT TRELLON_COM_CALL OnProgressText(const char* text) override;
    HRESULT TRELLON_COM_CALL ReportZero(DWORD first, DWORD* out) override;
    HRESULT TRELLON_COM_CALL Ignore(DWORD first, DWORD second) override;

private:
    FaultServer& server_;
};

class FaultServer final : public DeviceServer {
public:
    // Takes over the caller's reference to `inner`; made with one reference.
    FaultServer(DeviceServer* inner, Journal& journal, std::function<void(StopKind)> deliverStop);

    // The plan for the next step, and the counts it goes by started afresh.
    void StartStep(const FaultPlan& plan);
    bool FaultFired() const { return faultFired_; }

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override;
    ULONG TRELLON_COM_CALL AddRef() override;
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

private:
    friend class RelaySink;
    ~FaultServer();

    // Writes the call into the journal; runs `forward` unless the plan fails this call.
    template <class Forward>
    HRESULT Call(const char* operation, const DevicePath* first, const DevicePath* second,
                 uint16_t overwrite, Forward forward);

    DeviceServer* inner_;
    Journal& journal_;
    std::function<void(StopKind)> deliverStop_;
    ULONG references_ = 1;
    ProgressSinkInterface* pluginSink_ = nullptr;
    RelaySink relay_;
    FaultPlan plan_;
    int calls_ = 0;
    int listings_ = 0;
    int progressCalls_ = 0;
    int runningCall_ = -1;  // the journal's index of the call in progress
    bool faultFired_ = false;
};

}  // namespace randomized
