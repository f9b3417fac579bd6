// The progress box: OnProgress of the sink the plug-in registered, as the server calls it while
// it copies. A call whose bar differs from the box shown draws a box: timed once with the host
// only counting it, for the plug-in's own part, and once with the host drawing it. A call that
// would draw the box on screen again draws nothing, and only checks for a stop request.
#include <array>
#include <cstdio>
#include <memory>

#include "bench/drawing_host.h"
#include "bench/lean_host.h"
#include "bench/paired_work.h"
#include "bench/plugin_session.h"
#include "fileops/transfer_progress.h"
#include "lang/message_ids.h"

namespace {

constexpr int kItemCount = 10000;
constexpr int kItemIndex = 5000;
constexpr int kCallsPerRun = 1000;
constexpr uint16_t kEmptyBar = 0;
constexpr uint16_t kFullBar = 100;
constexpr uint16_t kHalfBar = 50;
constexpr char kSourceName[] = "Report 05000.txt";
// Longer than the box shows, so that the first box shortens it in place as in a real copy.
constexpr char kTargetPath[] =
    "C:\\My Documents\\Projects\\2004\\Quarterly reports\\Report 05000.txt";

enum class Calls { Redrawing, Unchanged };

PairedWork ProgressCallWork(Calls calls, bool hostDraws) {
    PairedWork work;
    ProgressSinkInterface* sink = Server().Sink;
    if (sink == nullptr) {
        work.Problem = "the plug-in registered no sink";
        return work;
    }
    auto target = std::make_shared<std::array<char, kFarPathSize>>();
    std::snprintf(target->data(), target->size(), "%s", kTargetPath);
    auto cancels = std::make_shared<int>(0);
    const int warningsBefore = WarningsShown();
    work.Units = kCallsPerRun;
    work.Plugin = [sink, target, cancels, calls, hostDraws] {
        // The record as the transfer loop fills it around a server call.
        TransferProgress.ItemCount = kItemCount;
        TransferProgress.ItemIndex = kItemIndex;
        TransferProgress.ProgressFormatId = MCopyFileProgress;
        TransferProgress.SourceName = kSourceName;
        TransferProgress.TargetPath = target->data();
        DrawBoxes(hostDraws);
        int32_t cancel = 0;
        for (int call = 0; call < kCallsPerRun; ++call) {
            uint16_t percent = calls == Calls::Unchanged ? kHalfBar
                               : call % 2 == 0           ? kEmptyBar
                                                         : kFullBar;
            sink->OnProgress(percent, &cancel);
            *cancels += cancel;
        }
        DrawBoxes(true);
        TransferProgress.SourceName = nullptr;
        TransferProgress.TargetPath = nullptr;
    };
    work.Afterwards = [cancels, warningsBefore]() -> std::string {
        if (*cancels != 0 || WarningsShown() != warningsBefore)
            return "the progress call asked to stop or showed a warning";
        return "";
    };
    return work;
}

const bool registered = [] {
    RegisterPaired("ProgressCall/box:redrawn/host:counting", "call",
                   [] { return ProgressCallWork(Calls::Redrawing, false); });
    RegisterPaired("ProgressCall/box:redrawn/host:drawing", "call",
                   [] { return ProgressCallWork(Calls::Redrawing, true); });
    RegisterPaired("ProgressCall/box:unchanged", "call",
                   [] { return ProgressCallWork(Calls::Unchanged, true); });
    return true;
}();

}  // namespace
