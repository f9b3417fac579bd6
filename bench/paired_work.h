// One piece of work measured two ways against the same host and server: by its floor, the least
// any plug-in must do for the same result, and by the plug-in through its exports. Both are timed
// alternately in one loop, each on a clock of its own, so that whatever changes the machine's
// speed during a run changes both alike and their ratio stays put; and both can be counted in
// instructions under callgrind (bench/instruction_count.h).
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

struct PairedWork {
    // Empty when the work can be measured; otherwise what went wrong in preparing it.
    std::string Problem;
    // Units of work (entries, items, calls) in one run of either side.
    double Units = 1;
    // Empty when the work has no floor: the plug-in is then measured alone.
    std::function<void()> Floor;
    std::function<void()> Plugin;
    // May be empty. What both sides do alike for the same result and neither can do less of
    // (the host's services and the server's calls): timed and counted beside them, so that the
    // table shows each side's own part, its figure less this one, which host drawing cannot
    // hide.
    std::function<void()> Shared;
    // After the timed runs: empty when they went as they should, else what went wrong.
    std::function<std::string()> Afterwards;
    // Figures of the plug-in's runs beside its time (boxes drawn, say), set from the number of
    // plug-in runs made; may be empty.
    std::function<void(benchmark::State&, double pluginRuns)> Figures;
};

// Makes the work afresh: its panel, items and checks live in the functions' captures.
using PairedWorkMaker = std::function<PairedWork()>;

struct RegisteredWork {
    std::string Name;      // as the benchmark is named, e.g. "Listing/entries:10000/names:7-bit"
    std::string UnitWord;  // "entry", "item", "call"
    PairedWorkMaker Make;
};

// Registers the work as a benchmark, reporting the plug-in's ns/<unit>, the floor's
// floor_ns/<unit> and x_floor, their ratio, and the shared part's shared_ns/<unit> and
// x_floor_own, the ratio of the own parts; and for the counting run.
benchmark::internal::Benchmark* RegisterPaired(const std::string& name, const std::string& unitWord,
                                               PairedWorkMaker make);

// Everything registered, in order.
const std::vector<RegisteredWork>& RegisteredWorks();
