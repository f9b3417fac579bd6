// The console table with one line per benchmark: the median of the repetitions (and the fitted
// complexity), or the single run when there is only one. A file given with --benchmark_out
// still receives every run.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    // True once a benchmark has stopped with an error (a listing not whole, a floor that does
    // not match the plug-in, ...): its figures would measure something else.
    bool SawError() const { return sawError_; }

private:
    bool sawError_ = false;
};
