// The progress box: one OnProgress call of the sink the plug-in registered, as the server makes
// while it copies, with the host's Message drawing nothing.
#include <cstdio>

#include "bench/lean_host.h"
#include "bench/plugin_session.h"
#include "bench/unit_cost.h"
#include "fileops/transfer_progress.h"
#include "lang/message_ids.h"

namespace {

constexpr int kItemCount = 10000;
constexpr int kItemIndex = 5000;
constexpr uint16_t kFullPercent = 100;

void ProgressCall(benchmark::State& state) {
    ProgressSinkInterface* sink = Server().Sink;
    if (sink == nullptr) {
        state.SkipWithError("the plug-in registered no sink");
        return;
    }
    // The record as the transfer loop fills it around a server call; the target is longer than
    // the box shows, so the first call shortens it in place as in a real copy.
    char target[kFarPathSize];
    std::snprintf(target, sizeof target, "%s",
                  "C:\\My Documents\\Projects\\2004\\Quarterly reports\\Report 05000.txt");
    TransferProgress.ItemCount = kItemCount;
    TransferProgress.ItemIndex = kItemIndex;
    TransferProgress.ProgressFormatId = MCopyFileProgress;
    TransferProgress.SourceName = "Report 05000.txt";
    TransferProgress.TargetPath = target;

    const int warningsBefore = WarningsShown();
    uint16_t percent = 0;
    int32_t cancel = 0;
    int cancels = 0;
    for (auto _ : state) {
        sink->OnProgress(percent, &cancel);
        cancels += cancel;
        percent = percent == kFullPercent ? 0 : static_cast<uint16_t>(percent + 1);
    }
    TransferProgress.SourceName = nullptr;
    TransferProgress.TargetPath = nullptr;
    if (cancels != 0 || WarningsShown() != warningsBefore)
        state.SkipWithError("the progress call asked to stop or showed a warning");
}

}  // namespace

BENCHMARK(ProgressCall)->Apply(TimedRuns);
