// Listing a directory: GetFindData and FreeFindData as the host calls them, beside a floor that
// does only what any plug-in must (list, fetch, read each record, one zeroed item array, both
// names copied: as they are when they are 7-bit, else through a 256-byte table from the server's
// ANSI code page to the host's OEM one), for names of each kind; and the heap the plug-in holds
// at its peak while it lists.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "bench/bench_names.h"
#include "bench/counting_heap.h"
#include "bench/paired_work.h"
#include "bench/plugin_session.h"
#include "device/ansi_to_oem.h"
#include "device/records.h"

namespace {

constexpr int kLargestListing = 65535;  // the most a listing's 16-bit count can announce
constexpr int kListingSizes[] = {1000, 10000, kLargestListing};
// Names of every kind are listed at this size; 7-bit names at every size.
constexpr int kKindsListingSize = 10000;
constexpr double kMiB = 1024.0 * 1024.0;

// A panel standing in drive C:, whose listing is the prepared directory of `entries` entries.
class ListingPanel {
public:
    ListingPanel(int entries, NameKind kind) : directory_(PreparedDirectoryOf(entries, kind)) {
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

// Both the floor and the plug-in hand the host the names in its OEM code page.
bool HasNames(const PluginPanelItem& item, NameKind kind, size_t index) {
    char longName[DirEntryLayout::kLongNameSize];
    char shortName[DirEntryLayout::kShortNameSize];
    EntryNames(kind, index, longName, sizeof longName, shortName, sizeof shortName);
    CharToOemA(longName, longName);
    CharToOemA(shortName, shortName);
    return std::strcmp(item.FindData.cFileName, longName) == 0 &&
           std::strcmp(item.FindData.cAlternateFileName, shortName) == 0;
}

// A listing that a benchmark may time: every entry there, the first and last with their names.
bool ListingIsWhole(const PluginPanelItem* items, int count, int expected, NameKind kind) {
    return items != nullptr && count == expected && HasNames(items[0], kind, 0) &&
           HasNames(items[count - 1], kind, static_cast<size_t>(count - 1));
}

// The conversion at its cheapest: one table look-up a byte, the table made once from the
// system's own conversion of each byte, as the plug-in makes its own. Where it cannot be made the
// names come out wrong, and the check before timing refuses the benchmark.
struct OemTable {
    char Bytes[256] = {};
};

const OemTable& AnsiToOemTable() {
    static const OemTable table = [] {
        OemTable made;
        MakeAnsiToOemBytes(made.Bytes);
        return made;
    }();
    return table;
}

// The floor knows which names it lists: 7-bit names are copied, the others converted.
void CopyName(char* target, size_t targetSize, const uint8_t* record, size_t offset,
              size_t fieldSize, const OemTable* table) {
    const char* field = reinterpret_cast<const char*>(record + offset);
    size_t length = strnlen(field, std::min(fieldSize, targetSize - 1));
    if (table == nullptr)
        std::memcpy(target, field, length);
    else
        for (size_t i = 0; i < length; ++i)
            target[i] = table->Bytes[static_cast<unsigned char>(field[i])];
    target[length] = '\0';
}

bool NeedsConversion(NameKind kind) {
    return kind == NameKind::Accented || kind == NameKind::Russian;
}

// The least a plug-in can do to hand the host a listing.
int FloorListing(PluginPanelItem** items, NameKind kind) {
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
    const OemTable* table = NeedsConversion(kind) ? &AnsiToOemTable() : nullptr;
    for (ULONG i = 0; i < fetched; ++i) {
        const uint8_t* record = nullptr;
        entries[i]->GetRecord(&record);
        FarFindData& data = list[i].FindData;
        CopyName(data.cFileName, sizeof data.cFileName, record, DirEntryLayout::kLongName,
                 DirEntryLayout::kLongNameSize, table);
        CopyName(data.cAlternateFileName, sizeof data.cAlternateFileName, record,
                 DirEntryLayout::kShortName, DirEntryLayout::kShortNameSize, table);
    }
    enumerator->Release();
    *items = list;
    return static_cast<int>(fetched);
}

// The floor's listing and the plug-in's, each checked whole before anything is timed.
PairedWork ListingWork(int entries, NameKind kind) {
    PairedWork work;
    auto panel = std::make_shared<ListingPanel>(entries, kind);
    if (!panel->Ready()) {
        work.Problem = "the panel did not enter C:";
        return work;
    }
    PluginPanelItem* items = nullptr;
    int count = FloorListing(&items, kind);
    bool whole = ListingIsWhole(items, count, entries, kind);
    delete[] items;
    if (!whole) {
        work.Problem = "the floor's listing is not whole";
        return work;
    }
    GetFindData(panel->Handle(), &items, &count, 0);
    whole = ListingIsWhole(items, count, entries, kind);
    FreeFindData(panel->Handle(), items, count);
    if (!whole) {
        work.Problem = "the plug-in's listing is not whole";
        return work;
    }

    work.Units = entries;
    work.Floor = [panel, kind] {
        PluginPanelItem* listed = nullptr;
        FloorListing(&listed, kind);
        benchmark::DoNotOptimize(listed);
        delete[] listed;
    };
    work.Plugin = [panel] {
        PluginPanelItem* listed = nullptr;
        int listedCount = 0;
        GetFindData(panel->Handle(), &listed, &listedCount, 0);
        benchmark::DoNotOptimize(listed);
        FreeFindData(panel->Handle(), listed, listedCount);
    };
    return work;
}

void RegisterListing(int entries, NameKind kind) {
    std::string name =
        "Listing/entries:" + std::to_string(entries) + "/names:" + NameKindLabel(kind);
    RegisterPaired(name, "entry", [entries, kind] { return ListingWork(entries, kind); });
}

// The heap above what the program held before the listing, at its most, while GetFindData runs
// and until FreeFindData; set beside the item array and the server's own records.
void ListingPeakHeap(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    ListingPanel panel(entries, NameKind::SevenBit);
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

const bool registered = [] {
    for (int entries : kListingSizes) RegisterListing(entries, NameKind::SevenBit);
    for (NameKind kind : kNameKinds)
        if (kind != NameKind::SevenBit) RegisterListing(kKindsListingSize, kind);
    return true;
}();

}  // namespace

BENCHMARK(ListingPeakHeap)
    ->ArgName("entries")
    ->Arg(kLargestListing)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
