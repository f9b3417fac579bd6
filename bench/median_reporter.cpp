/*
 * Thins out the runs the library hands over before the console table is printed. ReportRuns notes
 * errors first, then drops unwanted rows, and passes the shortened copies to the base class.
 */
#include "bench/median_reporter.h"

#include <algorithm>

namespace {

// Other aggregates, such as the mean and the deviation, are dropped. Single runs pass here, but
// ReportRuns has already removed them when a median is present.
bool IsKept(const benchmark::BenchmarkReporter::Run& run) {
    using Run = benchmark::BenchmarkReporter::Run;
    return run.aggregate_name == "median" || run.report_big_o || run.report_rms ||
           run.run_type == Run::RT_Iteration;
}

}  // namespace

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    const bool hasAggregates = std::any_of(runs.begin(), runs.end(), [](const Run& run) {
        return run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    });
    std::vector<Run> kept;
    for (const Run& run : runs) {
        // Noted before any filtering, so an error counts even if its row is not printed.
        if (run.error_occurred) sawError_ = true;
        if (hasAggregates && run.run_type == Run::RT_Iteration) continue;
        if (!IsKept(run)) continue;
        // Every benchmark sets its own minimum time or iteration count; the name need not say so.
        kept.push_back(run);
        kept.back().run_name.min_time.clear();
        kept.back().run_name.min_warmup_time.clear();
        kept.back().run_name.iterations.clear();
    }
    if (!kept.empty()) ConsoleReporter::ReportRuns(kept);
}
