// The transfer loop: PutFiles of many small files against a server whose copy does nothing,
// beside a floor that builds the same records and makes the same server calls; and the check
// for a stop request that the loop makes after every item.
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/lean_host.h"
#include "bench/plugin_session.h"
#include "bench/unit_cost.h"
#include "device/device_path.h"
#include "hostlink/cancel.h"

namespace {

constexpr int kTransferItems = 10000;
constexpr DWORD kSmallFileSize = 2048;
// The host makes the source panel's folder current before PutFiles; this one exists on every
// machine (Z: is the root, as under wine).
constexpr char kSourceFolder[] = "Z:\\tmp";
// The panel stands in C:\, whose root the loop names without its backslash.
constexpr char kTargetRoot[] = "C:";
constexpr char kFloorKey[] = "transfer floor";

const std::vector<PluginPanelItem>& SelectedFiles() {
    static const std::vector<PluginPanelItem> files = [] {
        std::vector<PluginPanelItem> made(kTransferItems);
        for (int i = 0; i < kTransferItems; ++i) {
            PluginPanelItem& item = made[static_cast<size_t>(i)];
            std::memset(&item, 0, sizeof item);
            std::snprintf(item.FindData.cFileName, sizeof item.FindData.cFileName,
                          "Report %05d.txt", i);
            item.FindData.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
            item.FindData.nFileSizeLow = kSmallFileSize;
            item.Flags = PPIF_SELECTED;
        }
        return made;
    }();
    return files;
}

// `root`, a backslash and `name` in the server's record and code page; false when too long.
bool JoinRecord(DevicePath& record, uint16_t location, const char* root, size_t rootLength,
                const char* name) {
    size_t nameLength = std::strlen(name);
    if (rootLength + 1 + nameLength > kMaxDevicePathLength) return false;
    record.Location = location;
    std::memcpy(record.Path, root, rootLength);
    record.Path[rootLength] = '\\';
    std::memcpy(record.Path + rootLength + 1, name, nameLength + 1);
    OemToCharA(record.Path, record.Path);
    return true;
}

// The least a plug-in can do to copy the files to the device: learn the source folder once,
// then per item join both paths into the server's records and make the call.
void FloorTransfer(const PluginPanelItem* items, int count) {
    DeviceServer& server = ServerInterfaceForFloors();
    char sourceRoot[kFarPathSize];
    DWORD sourceLength = GetCurrentDirectoryA(sizeof sourceRoot, sourceRoot);
    if (sourceLength == 0 || sourceLength >= sizeof sourceRoot) return;
    const size_t targetLength = std::strlen(kTargetRoot);
    for (int i = 0; i < count; ++i) {
        const char* name = items[i].FindData.cFileName;
        DevicePath source;
        DevicePath target;
        if (!JoinRecord(source, kLocationPc, sourceRoot, sourceLength, name) ||
            !JoinRecord(target, kLocationDevice, kTargetRoot, targetLength, name))
            continue;
        server.FileCopy(&source, &target, 0);
    }
}

// A panel in C:\ with the source folder current, ready for PutFiles.
class TransferPanel {
public:
    TransferPanel() { ready_ = panel_.Enter("C:") && SetCurrentDirectoryA(kSourceFolder); }
    bool Ready() const { return ready_; }
    HANDLE Handle() const { return panel_.Handle(); }

private:
    OpenedPanel panel_;
    bool ready_ = false;
};

bool SameRecords(const std::vector<DevicePath>& a, const std::vector<DevicePath>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Location != b[i].Location || std::strcmp(a[i].Path, b[i].Path) != 0) return false;
    return true;
}

// The floor stands for the plug-in only while both hand the server the same records.
bool FloorMatchesPlugin(HANDLE panel) {
    static int verdict = -1;
    if (verdict >= 0) return verdict == 1;
    std::vector<PluginPanelItem> items = SelectedFiles();
    std::vector<DevicePath> fromPlugin;
    std::vector<DevicePath> fromFloor;
    Server().Capture = &fromPlugin;
    PutFiles(panel, items.data(), kTransferItems, 0, 0);
    Server().Capture = &fromFloor;
    FloorTransfer(items.data(), kTransferItems);
    Server().Capture = nullptr;
    verdict = fromPlugin.size() == 2u * kTransferItems && SameRecords(fromPlugin, fromFloor);
    return verdict == 1;
}

void TransferFloor(benchmark::State& state) {
    TransferPanel panel;
    if (!panel.Ready() || !FloorMatchesPlugin(panel.Handle())) {
        state.SkipWithError("the floor does not send what the plug-in sends");
        return;
    }
    const std::vector<PluginPanelItem>& items = SelectedFiles();
    const uint64_t callsBefore = Server().Calls;
    LoopClock clock;
    for (auto _ : state) FloorTransfer(items.data(), kTransferItems);
    LoopTiming timing = clock.Stop(state, kTransferItems);
    state.counters["ns/item"] = timing.NsPerUnit;
    state.counters["calls/item"] = static_cast<double>(Server().Calls - callsBefore) /
                                   (static_cast<double>(state.iterations()) * kTransferItems);
    RecordReference(kFloorKey, timing);
}

void TransferPlugin(benchmark::State& state) {
    TransferPanel panel;
    if (!panel.Ready() || !FloorMatchesPlugin(panel.Handle())) {
        state.SkipWithError("the floor does not send what the plug-in sends");
        return;
    }
    // The loop marks what is done on the host's items; a fresh copy per run keeps them equal.
    std::vector<PluginPanelItem> items = SelectedFiles();
    const int warningsBefore = WarningsShown();
    const uint64_t callsBefore = Server().Calls;
    LoopClock clock;
    for (auto _ : state) PutFiles(panel.Handle(), items.data(), kTransferItems, 0, 0);
    LoopTiming timing = clock.Stop(state, kTransferItems);
    state.counters["ns/item"] = timing.NsPerUnit;
    state.counters["calls/item"] = static_cast<double>(Server().Calls - callsBefore) /
                                   (static_cast<double>(state.iterations()) * kTransferItems);
    ReportAgainstReference(state, "x_floor", kFloorKey, timing);
    if (WarningsShown() != warningsBefore) state.SkipWithError("the transfer showed a warning");
}

// After every item the loop looks for Esc and Ctrl+Break; with nothing queued this is its cost.
void CancelCheckEmptyQueue(benchmark::State& state) {
    int stops = 0;
    for (auto _ : state) stops += CheckForCancel();
    if (stops != 0) state.SkipWithError("a stop request was seen in an empty queue");
}

}  // namespace

BENCHMARK(TransferFloor)->Unit(benchmark::kMicrosecond)->Apply(TimedRuns);
BENCHMARK(TransferPlugin)->Unit(benchmark::kMicrosecond)->Apply(TimedRuns);
BENCHMARK(CancelCheckEmptyQueue)->Apply(TimedRuns);
