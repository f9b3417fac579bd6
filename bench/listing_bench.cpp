// Listing a directory: GetFindData and FreeFindData as the host calls them, beside a floor that
// does only what any plug-in must (list, fetch, read each record, one zeroed item array, both
// names copied); and the heap the plug-in holds at its peak while it lists.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "bench/counting_heap.h"
#include "bench/plugin_session.h"
#include "bench/unit_cost.h"
#include "device/records.h"

namespace {

constexpr int kLargestListing = 65535;  // the most a listing's 16-bit count can announce
constexpr int kListingSizes[] = {1000, 10000, kLargestListing};
constexpr double kMiB = 1024.0 * 1024.0;

std::string FloorKey(int64_t entries) {
    return "listing floor/" + std::to_string(entries);
}

// A panel standing in drive C:, whose listing is the prepared directory of `entries` entries.
class ListingPanel {
public:
    explicit ListingPanel(int entries) : directory_(PreparedDirectoryOf(entries)) {
        Server().Listing = &directory_;
        entered_ = panel_.Enter("C:");
    }
    ~ListingPanel() { Server().Listing = nullptr; }
    bool Ready() const { return entered_; }
    HANDLE Handle() const { return panel_.Handle(); }
    const PreparedDirectory& Directory() const { return directory_; }

private:
    const PreparedDirectory& directory_;
    OpenedPanel panel_;
    bool entered_ = false;
};

bool HasNames(const PluginPanelItem& item, size_t index) {
    char longName[DirEntryLayout::kLongNameSize];
    char shortName[DirEntryLayout::kShortNameSize];
    EntryNames(index, longName, sizeof longName, shortName, sizeof shortName);
    return std::strcmp(item.FindData.cFileName, longName) == 0 &&
           std::strcmp(item.FindData.cAlternateFileName, shortName) == 0;
}

// A listing that a benchmark may time: every entry there, the first and last with their names.
bool ListingIsWhole(const PluginPanelItem* items, int count, int expected) {
    return items != nullptr && count == expected && HasNames(items[0], 0) &&
           HasNames(items[count - 1], static_cast<size_t>(count - 1));
}

void CopyName(char* target, size_t targetSize, const uint8_t* record, size_t offset,
              size_t fieldSize) {
    const char* field = reinterpret_cast<const char*>(record + offset);
    size_t length = strnlen(field, std::min(fieldSize, targetSize - 1));
    std::memcpy(target, field, length);
    target[length] = '\0';
}

// The least a plug-in can do to hand the host a listing.
int FloorListing(PluginPanelItem** items) {
    *items = nullptr;
    DeviceServer& server = ServerInterfaceForFloors();
    DevicePath pattern = {};
    pattern.Location = kLocationDevice;
    std::memcpy(pattern.Path, "C:\\*.*", sizeof "C:\\*.*");
    DeviceEnumerator* enumerator = nullptr;
    uint16_t count = 0;
    if (server.ListDirectory(&pattern, &enumerator, &count) != kServerOk || enumerator == nullptr)
        return 0;
    std::unique_ptr<DeviceRecordObject*[]> entries(new DeviceRecordObject*[count]);
    ULONG fetched = 0;
    enumerator->Next(count, entries.get(), &fetched);
    PluginPanelItem* list = new PluginPanelItem[fetched]();
    for (ULONG i = 0; i < fetched; ++i) {
        const uint8_t* record = nullptr;
        entries[i]->GetRecord(&record);
        FarFindData& data = list[i].FindData;
        CopyName(data.cFileName, sizeof data.cFileName, record, DirEntryLayout::kLongName,
                 DirEntryLayout::kLongNameSize);
        CopyName(data.cAlternateFileName, sizeof data.cAlternateFileName, record,
                 DirEntryLayout::kShortName, DirEntryLayout::kShortNameSize);
    }
    enumerator->Release();
    *items = list;
    return static_cast<int>(fetched);
}

void ListingFloor(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    ListingPanel panel(entries);
    PluginPanelItem* items = nullptr;
    int count = FloorListing(&items);
    bool whole = ListingIsWhole(items, count, entries);
    delete[] items;
    if (!whole) {
        state.SkipWithError("the floor's listing is not whole");
        return;
    }

    LoopClock clock;
    for (auto _ : state) {
        count = FloorListing(&items);
        benchmark::DoNotOptimize(items);
        delete[] items;
    }
    LoopTiming timing = clock.Stop(state, entries);
    state.counters["ns/entry"] = timing.NsPerUnit;
    RecordReference(FloorKey(entries), timing);
}

void ListingPlugin(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    ListingPanel panel(entries);
    if (!panel.Ready()) {
        state.SkipWithError("the panel did not enter C:");
        return;
    }
    PluginPanelItem* items = nullptr;
    int count = 0;
    GetFindData(panel.Handle(), &items, &count, 0);
    bool whole = ListingIsWhole(items, count, entries);
    FreeFindData(panel.Handle(), items, count);
    if (!whole) {
        state.SkipWithError("the plug-in's listing is not whole");
        return;
    }

    LoopClock clock;
    for (auto _ : state) {
        GetFindData(panel.Handle(), &items, &count, 0);
        benchmark::DoNotOptimize(items);
        FreeFindData(panel.Handle(), items, count);
    }
    LoopTiming timing = clock.Stop(state, entries);
    state.counters["ns/entry"] = timing.NsPerUnit;
    ReportAgainstReference(state, "x_floor", FloorKey(entries), timing);
    state.SetComplexityN(entries);
}

// The heap above what the program held before the listing, at its most, while GetFindData runs
// and until FreeFindData; set beside the item array and the server's own records.
void ListingPeakHeap(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    ListingPanel panel(entries);
    if (!panel.Ready()) {
        state.SkipWithError("the panel did not enter C:");
        return;
    }
    size_t peak = 0;
    for (auto _ : state) {
        PluginPanelItem* items = nullptr;
        int count = 0;
        size_t before = HeapNow().CurrentBytes;
        RestartHeapPeak();
        GetFindData(panel.Handle(), &items, &count, 0);
        FreeFindData(panel.Handle(), items, count);
        peak = std::max(peak, HeapNow().PeakBytes - before);
        if (count != entries) {
            state.SkipWithError("the plug-in's listing is not whole");
            return;
        }
    }
    const double itemArray = static_cast<double>(entries) * sizeof(PluginPanelItem);
    const double serverRecords = static_cast<double>(panel.Directory().HeapBytes);
    state.counters["item_bytes"] = sizeof(PluginPanelItem);
    state.counters["items_MiB"] = itemArray / kMiB;
    state.counters["server_MiB"] = serverRecords / kMiB;
    state.counters["plugin_peak_MiB"] = static_cast<double>(peak) / kMiB;
    // The goal's measure: everything held at the peak over the item array and the records.
    state.counters["x_goal"] =
        (serverRecords + static_cast<double>(peak)) / (serverRecords + itemArray);
    // The plug-in's own share alone, the stricter view.
    state.counters["own_x_items"] = static_cast<double>(peak) / itemArray;
}

void ListingSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("entries");
    for (int entries : kListingSizes) benchmark->Arg(entries);
    benchmark->Unit(benchmark::kMicrosecond);
    TimedRuns(benchmark);
}

}  // namespace

// The floor first: the plug-in's runs compare against its medians.
BENCHMARK(ListingFloor)->Apply(ListingSizes);
BENCHMARK(ListingPlugin)->Apply(ListingSizes)->Complexity(benchmark::oN);
BENCHMARK(ListingPeakHeap)
    ->ArgName("entries")
    ->Arg(kLargestListing)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
