/*
 * Turns a loop's elapsed time into nanoseconds per unit, and sets one benchmark's figure against
 * the median of another's kept under a shared key. The reference has to be recorded first, since a
 * missing one simply yields no counter.
 */
#include "bench/unit_cost.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Reference {
    benchmark::IterationCount Iterations = 0;
    std::vector<double> NsPerUnit;
};

std::map<std::string, Reference>& References() {
    static std::map<std::string, Reference> references;
    return references;
}

// Takes a copy because it sorts, and needs at least one value: 1, 2, 3, 4 give 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

void TimedRuns(benchmark::internal::Benchmark* benchmark) {
    benchmark->MinTime(kMinSeconds)->MinWarmUpTime(kWarmUpSeconds);
}

LoopTiming LoopClock::Stop(const benchmark::State& state, double unitsPerIteration) const {
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started_;
    // With 1,000 iterations of 500 units, half a second comes to 1,000 ns per unit.
    double units = static_cast<double>(state.iterations()) * unitsPerIteration;
    return {units > 0 ? elapsed.count() * 1e9 / units : 0.0, state.iterations()};
}

void RecordReference(const std::string& key, const LoopTiming& timing) {
    Reference& reference = References()[key];
    // Runs of 100, 5,000 and 5,000 iterations leave two values: the second clears the first, the
    // third joins it.
    if (timing.Iterations < reference.Iterations) return;
    if (timing.Iterations > reference.Iterations) {
        reference.Iterations = timing.Iterations;
        reference.NsPerUnit.clear();
    }
    reference.NsPerUnit.push_back(timing.NsPerUnit);
}

void ReportAgainstReference(benchmark::State& state, const char* name, const std::string& key,
                            const LoopTiming& timing) {
    auto found = References().find(key);
    if (found == References().end() || found->second.NsPerUnit.empty()) return;
    double reference = Median(found->second.NsPerUnit);
    if (reference > 0) state.counters[name] = timing.NsPerUnit / reference;
}
