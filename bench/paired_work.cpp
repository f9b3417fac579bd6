/*
 * Times a work's floor, plug-in and shared part in one benchmark loop and turns the totals into
 * per-unit counters. RegisterPaired keeps the work in a process-wide list and registers a
 * benchmark over it; TimePaired makes the work afresh on entry, then runs and reports it. The
 * library's own time covers all sides together, so only the counters tell them apart.
 */
#include "bench/paired_work.h"

#include <chrono>

#include "bench/unit_cost.h"

namespace {

using Clock = std::chrono::steady_clock;

// Built on first use, since bench files register from static initializers, whose order across
// files is not fixed.
std::vector<RegisteredWork>& Works() {
    static std::vector<RegisteredWork> works;
    return works;
}

// One side run once, its time added to `total`.
void TimeOnce(const std::function<void()>& side, Clock::duration& total) {
    Clock::time_point started = Clock::now();
    side();
    total += Clock::now() - started;
}

double NsPerUnit(Clock::duration total, double runs, double units) {
    double count = runs * units;
    // 4 ms over 2 runs of 1,000 units gives 2,000 ns; a zero count gives 0 instead of a division
    // by zero.
    return count > 0 ? std::chrono::duration<double, std::nano>(total).count() / count : 0;
}

void TimePaired(benchmark::State& state, const RegisteredWork& registered) {
    PairedWork work = registered.Make();
    if (!work.Problem.empty()) {
        state.SkipWithError(work.Problem.c_str());
        return;
    }
    Clock::duration floorTime{};
    Clock::duration pluginTime{};
    Clock::duration sharedTime{};
    bool floorFirst = true;
    for (auto _ : state) {
        // Each side goes first every other time, so that neither always finds the caches as the
        // other left them.
        if (floorFirst && work.Floor) TimeOnce(work.Floor, floorTime);
        TimeOnce(work.Plugin, pluginTime);
        if (!floorFirst && work.Floor) TimeOnce(work.Floor, floorTime);
        if (work.Shared) TimeOnce(work.Shared, sharedTime);
        floorFirst = !floorFirst;
    }
    const double runs = static_cast<double>(state.iterations());
    const double pluginNs = NsPerUnit(pluginTime, runs, work.Units);
    state.counters["ns/" + registered.UnitWord] = pluginNs;
    if (work.Floor) {
        const double floorNs = NsPerUnit(floorTime, runs, work.Units);
        state.counters["floor_ns/" + registered.UnitWord] = floorNs;
        if (floorNs > 0) state.counters["x_floor"] = pluginNs / floorNs;
        if (work.Shared) {
            const double sharedNs = NsPerUnit(sharedTime, runs, work.Units);
            state.counters["shared_ns/" + registered.UnitWord] = sharedNs;
            // With plug-in 500, floor 300 and shared 100 ns, x_floor is 1.67 but x_floor_own is
            // 400 / 200 = 2. The test keeps the divisor positive.
            if (floorNs > sharedNs)
                state.counters["x_floor_own"] = (pluginNs - sharedNs) / (floorNs - sharedNs);
        }
    }
    // Runs after the ns counter is set, because Figures may read it, as the transfer benchmark
    // does for ns/MiB.
    if (work.Figures) work.Figures(state, runs);
    if (work.Afterwards) {
        std::string problem = work.Afterwards();
        if (!problem.empty()) state.SkipWithError(problem.c_str());
    }
}

}  // namespace

benchmark::internal::Benchmark* RegisterPaired(const std::string& name, const std::string& unitWord,
                                               PairedWorkMaker make) {
    Works().push_back({name, unitWord, std::move(make)});
    // A later push_back may move the elements, so the lambda captures an index, not a reference.
    const size_t index = Works().size() - 1;
    benchmark::internal::Benchmark* benchmark = benchmark::RegisterBenchmark(
        name.c_str(), [index](benchmark::State& state) { TimePaired(state, Works()[index]); });
    benchmark->Unit(benchmark::kMicrosecond);
    TimedRuns(benchmark);
    return benchmark;
}

const std::vector<RegisteredWork>& RegisteredWorks() {
    return Works();
}
