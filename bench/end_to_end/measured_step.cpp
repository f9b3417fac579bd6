#include "bench/end_to_end/measured_step.h"

#include <chrono>
#include <cstdio>

#include "bench/callgrind_requests.h"

namespace {

constexpr size_t kDumpNameSize = 96;

}  // namespace

StepResult RunMeasuredStep(const StepWork& work, const std::function<void()>& step) {
    bool underCallgrind = false;
    char dumpName[kDumpNameSize];
    std::snprintf(dumpName, sizeof dumpName, "%s/%d/%s", work.Name, work.Units, work.UnitWord);
#if TRELLON_CALLGRIND
    underCallgrind = RUNNING_ON_VALGRIND != 0;
    // Run with --instr-atstart=no, callgrind counts nothing before the step, system calls
    // included; zeroing alone would leave earlier system calls in the step's counts.
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
#endif
    const auto started = std::chrono::steady_clock::now();
    step();
    const auto ended = std::chrono::steady_clock::now();
#if TRELLON_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(dumpName);
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
    (void)dumpName;
    return {std::chrono::duration<double, std::milli>(ended - started).count(), underCallgrind};
}
