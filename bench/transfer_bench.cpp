// The transfer loop: PutFiles of 1 to 10,000 files with names of every kind, against a server
// whose copies report no progress, beside a floor that does what the loop must for each item
// (the saved screen, the item box, the name test, both records, the server call, the cancel
// check); the same loop with files whose copies report their progress every 64 KiB, and the
// boxes it then draws; and the check for a stop request that the loop makes after every item.
// Beside the loop and its floor runs what both pay alike (the host's framing and the server's
// calls), so that each one's own part shows.
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "bench/bench_names.h"
#include "bench/drawn_screen.h"
#include "bench/lean_host.h"
#include "bench/paired_work.h"
#include "bench/plugin_session.h"
#include "bench/unit_cost.h"
#include "device/device_path.h"
#include "hostlink/cancel.h"

namespace {

constexpr int kTransferCounts[] = {1, 100, 1000, 10000};
// The host makes the source panel's folder current before PutFiles; this one exists on every
// machine (Z: is the root, as under wine).
constexpr char kSourceFolder[] = "Z:\\tmp";
// The panel stands in C:\, whose root the loop names without its backslash.
constexpr char kTargetRoot[] = "C:";
constexpr char kItemBoxTitle[] = "Copying file";
constexpr double kMiB = 1024.0 * 1024.0;

// Files whose copies report their progress: many small ones (one report each), some of 1 MiB
// (16 reports, each a bar cell of its own), and one large one (1,024 reports for 51 cells).
struct ProgressCase {
    int Files;
    uint64_t FileBytes;
};
constexpr ProgressCase kProgressCases[] = {{1000, 2u << 10}, {100, 1u << 20}, {1, 64u << 20}};

const std::vector<PluginPanelItem>& SelectedFiles(int count, NameKind kind) {
    static std::map<std::pair<int, NameKind>, std::vector<PluginPanelItem>> made;
    std::vector<PluginPanelItem>& files = made[{count, kind}];
    if (!files.empty()) return files;
    files.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        PluginPanelItem& item = files[static_cast<size_t>(i)];
        std::memset(&item, 0, sizeof item);
        HostItemName(kind, static_cast<size_t>(i), item.FindData.cFileName,
                     sizeof item.FindData.cFileName);
        item.FindData.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
        item.Flags = PPIF_SELECTED;
    }
    return files;
}

// The name test any plug-in must make before it joins a name into a path: not empty, not "." or
// "..", and no separator, wildcard or control character. Its length comes with it.
bool FloorNameIsPlain(const char* name, size_t& length) {
    static const auto refused = [] {
        std::vector<bool> table(256, false);
        for (int byte = 0; byte < 32; ++byte) table[static_cast<size_t>(byte)] = true;
        for (unsigned char byte : {'\\', '/', ':', '*', '?'}) table[byte] = true;
        return table;
    }();
    size_t at = 0;
    for (; name[at] != '\0'; ++at)
        if (refused[static_cast<unsigned char>(name[at])]) return false;
    length = at;
    return !(length == 1 && name[0] == '.') && !(length == 2 && name[0] == '.' && name[1] == '.');
}

// A root and its backslash in the server's code page, ready for names to be added after it.
size_t StartRecord(DevicePath& record, uint16_t location, const char* root) {
    record.Location = location;
    OemToCharA(root, record.Path);
    size_t length = std::strlen(record.Path);
    record.Path[length] = '\\';
    return length + 1;
}

// The least a plug-in can do to copy the files to the device: learn the source folder and
// convert both roots once, then per item frame it as the host expects (the saved screen and the
// item box), test and convert the name into both records (and back, to know that it names the
// file), make the call, and look for a stop.
void FloorTransfer(const PluginPanelItem* items, int count) {
    const PluginStartupInfo& host = HostForFloors();
    DeviceServer& server = ServerInterfaceForFloors();
    char sourceRoot[kFarPathSize];
    DWORD sourceLength = GetCurrentDirectoryA(sizeof sourceRoot, sourceRoot);
    if (sourceLength == 0 || sourceLength >= sizeof sourceRoot) return;
    DevicePath source;
    DevicePath target;
    const size_t sourceStart = StartRecord(source, kLocationPc, sourceRoot);
    const size_t targetStart = StartRecord(target, kLocationDevice, kTargetRoot);
    for (int i = 0; i < count; ++i) {
        const char* name = items[i].FindData.cFileName;
        HANDLE screen = host.SaveScreen(0, 0, -1, -1);
        const char* box[] = {kItemBoxTitle, name};
        host.Message(host.ModuleNumber, 0, nullptr, box, 2, 0);
        size_t length = 0;
        if (FloorNameIsPlain(name, length) && sourceStart + length <= kMaxDevicePathLength &&
            targetStart + length <= kMaxDevicePathLength) {
            OemToCharA(name, source.Path + sourceStart);
            // A name is sent only when its ANSI form names it: back to OEM, it must read the same.
            char back[kFarPathSize];
            CharToOemA(source.Path + sourceStart, back);
            if (std::memcmp(back, name, length + 1) == 0) {
                std::memcpy(target.Path + targetStart, source.Path + sourceStart, length + 1);
                server.FileCopy(&source, &target, 0);
            }
        }
        host.RestoreScreen(screen);
        if (CheckForCancel()) break;
    }
}

// What every plug-in pays alike per item, and nothing of its own: the host's framing, the
// server's call with records made beforehand, and the look for a stop.
void SharedTransfer(const PluginPanelItem* items, const std::vector<DevicePath>& records) {
    const PluginStartupInfo& host = HostForFloors();
    DeviceServer& server = ServerInterfaceForFloors();
    for (size_t i = 0; i + 1 < records.size(); i += 2) {
        HANDLE screen = host.SaveScreen(0, 0, -1, -1);
        const char* box[] = {kItemBoxTitle, items[i / 2].FindData.cFileName};
        host.Message(host.ModuleNumber, 0, nullptr, box, 2, 0);
        server.FileCopy(&records[i], &records[i + 1], 0);
        host.RestoreScreen(screen);
        if (CheckForCancel()) break;
    }
}

// The records the floor sends for the items, two per item.
std::vector<DevicePath> FloorRecords(const std::vector<PluginPanelItem>& files) {
    std::vector<PluginPanelItem> items = files;
    std::vector<DevicePath> records;
    Server().Capture = &records;
    FloorTransfer(items.data(), static_cast<int>(items.size()));
    Server().Capture = nullptr;
    return records;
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
bool FloorMatchesPlugin(HANDLE panel, const std::vector<PluginPanelItem>& files) {
    std::vector<PluginPanelItem> items = files;
    const int count = static_cast<int>(items.size());
    std::vector<DevicePath> fromPlugin;
    std::vector<DevicePath> fromFloor;
    Server().Capture = &fromPlugin;
    PutFiles(panel, items.data(), count, 0, 0);
    Server().Capture = &fromFloor;
    FloorTransfer(items.data(), count);
    Server().Capture = nullptr;
    return fromPlugin.size() == 2u * items.size() && SameRecords(fromPlugin, fromFloor);
}

// What must hold after a transfer's runs: nothing asked or warned, every screen given back.
std::function<std::string()> TransferWentQuietly() {
    const int warningsBefore = WarningsShown();
    return [warningsBefore]() -> std::string {
        if (WarningsShown() != warningsBefore) return "the transfer showed a warning";
        if (ScreensHeld() != 0) return "a saved screen was not restored";
        return "";
    };
}

PairedWork TransferLoopWork(int count, NameKind kind) {
    PairedWork work;
    auto panel = std::make_shared<TransferPanel>();
    Server().StatedFileBytes = 0;
    const std::vector<PluginPanelItem>& files = SelectedFiles(count, kind);
    if (!panel->Ready() || !FloorMatchesPlugin(panel->Handle(), files)) {
        work.Problem = "the floor does not send what the plug-in sends";
        return work;
    }
    // The loop marks what is done on the host's items; both sides get a copy of their own.
    auto floorItems = std::make_shared<std::vector<PluginPanelItem>>(files);
    auto pluginItems = std::make_shared<std::vector<PluginPanelItem>>(files);
    auto records = std::make_shared<std::vector<DevicePath>>(FloorRecords(files));
    work.Units = count;
    work.Floor = [floorItems, count] { FloorTransfer(floorItems->data(), count); };
    work.Shared = [floorItems, records] { SharedTransfer(floorItems->data(), *records); };
    work.Plugin = [panel, pluginItems, count] {
        PutFiles(panel->Handle(), pluginItems->data(), count, 0, 0);
    };
    work.Afterwards = TransferWentQuietly();
    return work;
}

PairedWork TransferProgressWork(const ProgressCase& progress) {
    PairedWork work;
    auto panel = std::make_shared<TransferPanel>();
    if (!panel->Ready()) {
        work.Problem = "the panel did not enter C: with the source folder current";
        return work;
    }
    auto items = std::make_shared<std::vector<PluginPanelItem>>(
        SelectedFiles(progress.Files, NameKind::SevenBit));
    const int count = progress.Files;
    const uint64_t bytes = progress.FileBytes;
    const long boxesBefore = ProgressBoxesShown();
    const uint64_t reportsBefore = Server().ProgressCalls;
    work.Units = count;
    work.Plugin = [panel, items, count, bytes] {
        Server().StatedFileBytes = bytes;
        PutFiles(panel->Handle(), items->data(), count, 0, 0);
        Server().StatedFileBytes = 0;
    };
    work.Figures = [boxesBefore, reportsBefore, count, bytes](benchmark::State& state,
                                                              double runs) {
        const double files = runs * count;
        const double mebibytes = files * static_cast<double>(bytes) / kMiB;
        const double boxes = static_cast<double>(ProgressBoxesShown() - boxesBefore);
        const double reports = static_cast<double>(Server().ProgressCalls - reportsBefore);
        if (files <= 0) return;
        state.counters["boxes/item"] = boxes / files;
        state.counters["boxes/MiB"] = boxes / mebibytes;
        state.counters["reports/MiB"] = reports / mebibytes;
        state.counters["ns/MiB"] = state.counters["ns/item"] * files / mebibytes;
    };
    work.Afterwards = TransferWentQuietly();
    return work;
}

// After every item the loop looks for Esc and Ctrl+Break; with nothing queued this is its cost.
void CancelCheckEmptyQueue(benchmark::State& state) {
    int stops = 0;
    for (auto _ : state) stops += CheckForCancel();
    if (stops != 0) state.SkipWithError("a stop request was seen in an empty queue");
}

const bool registered = [] {
    for (NameKind kind : kNameKinds)
        for (int count : kTransferCounts)
            RegisterPaired(
                "TransferLoop/items:" + std::to_string(count) + "/names:" + NameKindLabel(kind),
                "item", [count, kind] { return TransferLoopWork(count, kind); });
    for (const ProgressCase& progress : kProgressCases)
        RegisterPaired("TransferProgress/items:" + std::to_string(progress.Files) +
                           "/KiB:" + std::to_string(progress.FileBytes >> 10),
                       "item", [progress] { return TransferProgressWork(progress); });
    return true;
}();

}  // namespace

BENCHMARK(CancelCheckEmptyQueue)->Apply(TimedRuns);
