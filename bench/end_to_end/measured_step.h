// One measured step of the run: its wall time, and under callgrind an instruction profile of
// its own. Counting starts as the step starts and the profile is written to a dump of its own
// as it ends, so that everything made up front and everything after stays out of it.
#pragma once

#include <functional>

// What a step does, and how much of it: the dump's description carries
// "Client Request: <name>/<units>/<unit word>", which scripts/bench reads back.
struct StepWork {
    const char* Name;
    int Units;
    const char* UnitWord;
};

struct StepResult {
    double Milliseconds;
    bool UnderCallgrind;
};

StepResult RunMeasuredStep(const StepWork& work, const std::function<void()>& step);
