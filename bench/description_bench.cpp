// The panel's description, as the host asks for it on every redraw: GetOpenPluginInfo with the
// information lines already built, for a device without drives and for one with all 26.
#include <string>

#include "bench/lean_host.h"
#include "bench/plugin_session.h"
#include "bench/unit_cost.h"

namespace {

constexpr int kAllDrives = 26;
// The machine's lines and three per drive, as the information panel shows them.
constexpr int kMachineLines = 16;
constexpr int kLinesPerDrive = 3;
constexpr char kNoDrivesKey[] = "description/0 drives";

void Description(benchmark::State& state) {
    const int drives = static_cast<int>(state.range(0));
    Server().SetDriveCount(drives);
    OpenedPanel panel;
    if (!panel.IsOpen()) {
        state.SkipWithError("OpenPlugin opened no panel");
        return;
    }
    // The drive list fills the panel's drives; the first description after it builds the
    // information lines, and every later one finds them cached. Far's information panel stands
    // opposite then, so the first one reads the drives' free space too and the later ones ask
    // nobody anything; with stale figures each would ask the host whether it has opened since.
    PluginPanelItem* items = nullptr;
    int count = 0;
    GetFindData(panel.Handle(), &items, &count, 0);
    FreeFindData(panel.Handle(), items, count);
    OpenPluginInfo info = {};
    ShowInformationPanel(true);
    GetOpenPluginInfo(panel.Handle(), &info);
    ShowInformationPanel(false);
    if (count != drives || info.InfoLinesNumber != kMachineLines + kLinesPerDrive * drives) {
        state.SkipWithError("the drives or the information lines are not all there");
        return;
    }

    const int warningsBefore = WarningsShown();
    const uint64_t callsBefore = Server().Calls;
    LoopClock clock;
    for (auto _ : state) {
        GetOpenPluginInfo(panel.Handle(), &info);
        benchmark::DoNotOptimize(info);
        benchmark::ClobberMemory();
    }
    LoopTiming timing = clock.Stop(state, 1);
    // Over the whole timed loop; the goal is none.
    state.counters["server_calls"] = static_cast<double>(Server().Calls - callsBefore);
    state.counters["ns/call"] = timing.NsPerUnit;
    if (drives == 0)
        RecordReference(kNoDrivesKey, timing);
    else
        ReportAgainstReference(state, "x_0_drives", kNoDrivesKey, timing);
    if (WarningsShown() != warningsBefore) state.SkipWithError("the description showed a box");
}

}  // namespace

BENCHMARK(Description)->ArgName("drives")->Arg(0)->Arg(kAllDrives)->Apply(TimedRuns);
