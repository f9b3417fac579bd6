// Cost per unit of work (an entry, an item, a call) measured around a benchmark's timed loop,
// and the comparison with a reference benchmark that ran before it in the same program. (A floor
// and the plug-in are timed together instead: bench/paired_work.h.)
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

// How long each benchmark runs per repetition, at least: long enough for a steady median, short
// enough that the whole program runs in about a minute with five repetitions.
constexpr double kMinSeconds = 0.3;
// Run untimed first, so that the first benchmark of the program does not pay for a cold cache
// and a processor still raising its clock.
constexpr double kWarmUpSeconds = 0.1;

// The run length every timed benchmark uses: ->Apply(TimedRuns).
void TimedRuns(benchmark::internal::Benchmark* benchmark);

struct LoopTiming {
    double NsPerUnit;
    benchmark::IterationCount Iterations;
};

class LoopClock {
public:
    LoopClock() : started_(std::chrono::steady_clock::now()) {}
    LoopTiming Stop(const benchmark::State& state, double unitsPerIteration) const;

private:
    std::chrono::steady_clock::time_point started_;
};

// Keeps a reference measurement under `key`. Only the runs with the most iterations count: the
// library's trial runs, made before it settles on the count that every repetition then uses,
// have fewer.
void RecordReference(const std::string& key, const LoopTiming& timing);

// Sets counter `name` to this run's cost per unit over the median of the reference's, once the
// reference has run in this program; otherwise leaves the counter out.
void ReportAgainstReference(benchmark::State& state, const char* name, const std::string& key,
                            const LoopTiming& timing);
