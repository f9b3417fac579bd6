// One seed's session as Far plays it: the plug-in over the simulated device behind a forwarding
// server, the Far services answering from the seed's generator, the panel's place on the device
// and the PC, the last listing as Far keeps it, and both trees as they stand.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device/device_server.h"
#include "far/plugin_interface.h"
#include "tests/randomized/far_items.h"
#include "tests/randomized/fault_server.h"
#include "tests/randomized/odd_names.h"
#include "tests/randomized/seeded_random.h"
#include "tests/randomized/session_host.h"
#include "tests/randomized/session_options.h"
#include "tests/randomized/session_runner.h"
#include "tests/randomized/step_checks.h"
#include "tests/randomized/tree_snapshot.h"

namespace randomized {

std::string ParentKey(const std::string& key);
bool IsAsciiKey(const std::string& key);
// A folder Far could stand in on Windows: none of its names is one Windows has no folder for
// (a folder copied from the device may bring such names onto the workbench's PC).
bool IsWindowsFolderKey(const std::string& key);

class ServerClass final : public IClassFactory {
public:
    IClassFactory* simulator = nullptr;
    Journal* journal = nullptr;
    std::function<void(StopKind)> deliverStop;
    FaultServer* made = nullptr;

    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        if (std::memcmp(&iid, &IID_IClassFactory, sizeof iid) != 0 &&
            std::memcmp(&iid, &IID_IUnknown, sizeof iid) != 0)
            return E_NOINTERFACE;
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    ULONG TRELLON_COM_CALL AddRef() override { return 2; }
    ULONG TRELLON_COM_CALL Release() override { return 1; }
    HRESULT TRELLON_COM_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        void* inner = nullptr;
        HRESULT created = simulator->CreateInstance(nullptr, IID_DeviceServer, &inner);
        if (created != S_OK) return created;
        FaultServer* server =
            new FaultServer(static_cast<DeviceServer*>(inner), *journal, deliverStop);
        HRESULT result = server->QueryInterface(iid, object);
        server->Release();
        if (result == S_OK) made = server;
        return result;
    }
    HRESULT TRELLON_COM_CALL LockServer(BOOL) override { return S_OK; }
};

// A listed item the session can tell apart from its neighbours, with the file it stands for.
struct Selectable {
    const ListedItem* listed;
    fs::path native;
    bool directory;
};

// What a question-answering step decided before the plug-in asks.
struct InputChoice {
    bool cancel = false;
    std::string text;
};

class Session {
public:
    Session(const SessionOptions& options, const NamePools& pools, uint64_t seed)
        : options_(options), pools_(pools), seed_(seed), random_{seed} {}
    ~Session();

    bool Start(std::string& error);
    void Play(int steps, SeedOutcome& outcome);

private:
    // ---- steps
    std::string PlayStep();
    std::string Navigate();
    std::string ChoosePcFolder();
    std::string Transfer(bool toPc, bool move);
    std::string Delete();
    std::string MakeFolder();
    std::string IdleBreak();
    // A step that may change neither tree, checked so.
    std::string ChangingNothing(const std::function<std::string()>& step);
    void RefreshListing();
    void CheckListing();
    FaultPlan PlanFaults(bool transfer, bool deleting);
    std::vector<Selectable> SelectableItems() const;
    std::vector<Selectable> PickItems(const std::vector<Selectable>& from);

    // ---- Far's side
    int AnswerQuestion(JournalQuestion& question);
    bool AnswerInput(JournalQuestion& question, const std::string& offered);
    void DeliverStop(StopKind kind);
    void QueueEscapeRelease();
    CallPlace PlaceOf(uint16_t location, const std::string& path) const;
    std::string PcText(const std::string& key) const;
    std::string DeviceText(const std::string& key) const;
    bool AtDriveList() const { return deviceFolder_.empty(); }
    void Snapshot();
    std::string JournalSummary() const;

    const SessionOptions& options_;
    const NamePools& pools_;
    const uint64_t seed_;
    Random random_;

    fs::path base_, deviceRoot_, pcRoot_;
    Journal journal_;
    SessionHost host_;
    ServerClass serverClass_;
    IClassFactory* simulator_ = nullptr;
    DWORD cookie_ = 0;
    bool comStarted_ = false;
    bool registered_ = false;
    bool pluginStarted_ = false;
    HANDLE panel_ = INVALID_HANDLE_VALUE;
    HANDLE console_ = nullptr;
    bool consoleReady_ = false;

    std::string deviceFolder_;  // key of the panel's folder; empty at the drive list
    std::string pcFolder_;      // key of the PC panel's folder
    std::vector<ListedItem> listing_;
    Tree deviceTree_, pcTree_;
    InputChoice nextInput_;
    Violations violations_;
};

}  // namespace randomized
