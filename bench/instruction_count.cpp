/*
 * Runs the registered works that match a filter and has callgrind write one profile for each side
 * of each work. A work is made, its sides go one after another through Counted, and its own final
 * check runs last, outside the counting. A work that fails is reported and the run goes on with
 * the next.
 */
#include "bench/instruction_count.h"

#include <cstdio>
#include <regex>

#include "bench/callgrind_requests.h"
#include "bench/paired_work.h"

namespace {

void Counted(const std::string& dumpName, const std::function<void()>& side) {
    side();  // warm: the first run pays for what is made once (pages, converters, caches)
#if TRELLON_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;
    // Clears what was counted before, so the dump holds this one run of the side.
    CALLGRIND_ZERO_STATS;
#endif
    side();
#if TRELLON_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(dumpName.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
    (void)dumpName;
}

}  // namespace

int CountInstructions(const std::string& filter) {
#if TRELLON_CALLGRIND
    if (RUNNING_ON_VALGRIND == 0) {
        std::fprintf(stderr, "trellon_bench: --count-instructions wants callgrind around it\n");
        return 2;
    }
#else
    std::fprintf(stderr, "trellon_bench: built without valgrind's headers; cannot count\n");
    return 2;
#endif
    // The search matches anywhere in a name, so "Listing" selects every work with that word in its
    // name; "." matches any name that is not empty.
    const std::regex wanted(filter.empty() ? std::string(".") : filter);
    int failures = 0;
    for (const RegisteredWork& registered : RegisteredWorks()) {
        if (!std::regex_search(registered.Name, wanted)) continue;
        PairedWork work = registered.Make();
        if (!work.Problem.empty()) {
            std::fprintf(stderr, "trellon_bench: %s: %s\n", registered.Name.c_str(),
                         work.Problem.c_str());
            ++failures;
            continue;
        }
        // 1000 units of "entry" give "|1000|entry", and the floor's dump is then named
        // "<name>|floor|1000|entry".
        const std::string tail = "|" + std::to_string(work.Units) + "|" + registered.UnitWord;
        if (work.Floor) Counted(registered.Name + "|floor" + tail, work.Floor);
        Counted(registered.Name + "|plugin" + tail, work.Plugin);
        if (work.Shared) Counted(registered.Name + "|shared" + tail, work.Shared);
        // A problem found here makes the exit code 1, though the dumps are already written.
        std::string problem = work.Afterwards ? work.Afterwards() : std::string();
        if (!problem.empty()) {
            std::fprintf(stderr, "trellon_bench: %s: %s\n", registered.Name.c_str(),
                         problem.c_str());
            ++failures;
        }
        std::fprintf(stderr, "trellon_bench: counted %s\n", registered.Name.c_str());
    }
    return failures == 0 ? 0 : 1;
}
