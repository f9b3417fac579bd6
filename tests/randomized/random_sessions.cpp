// Randomized sessions of the plug-in on the simulated device: for each seed a device and a PC tree
// of plain and odd names, then a run of listings, copies and moves both ways, deletes and new
// folders, with the questions answered, Esc and Ctrl+Break pressed and server calls failed at
// random, every step checked against both trees. A failing seed is printed with the variables
// that replay it (see session_options.h). Exit code 0 when every seed passes.
#include <cstdio>
#include <map>
#include <string>

#include "platform/win32.h"
#include "tests/randomized/odd_names.h"
#include "tests/randomized/session_options.h"
#include "tests/randomized/session_runner.h"

namespace {

using namespace randomized;

void PrintNames(const NamePools& pools) {
    std::printf("code pages %u/%u; look-alike pairs:", GetOEMCP(), GetACP());
    for (const auto& pair : pools.deviceLookAlikes)
        std::printf(" \"%s\"/\"%s\"", pair.first.generic_u8string().c_str(),
                    pair.second.generic_u8string().c_str());
    std::printf("; PC names without ANSI form:");
    for (const auto& pair : pools.pcLookAlikes)
        std::printf(" \"%s\"", pair.first.generic_u8string().c_str());
    std::printf("\n");
    if (!PlatformHoldsReservedNames() || !PlatformHoldsLongPaths())
        std::printf("this platform's device folder holds no %s%s%s: left out\n",
                    PlatformHoldsReservedNames() ? "" : "reserved names",
                    !PlatformHoldsReservedNames() && !PlatformHoldsLongPaths() ? " and no " : "",
                    PlatformHoldsLongPaths() ? "" : "long paths");
}

void PrintFailure(const SessionOptions& options, uint64_t seed, const SeedOutcome& outcome,
                  const char* program) {
    std::printf("\nseed %llu FAILED", static_cast<unsigned long long>(seed));
    if (outcome.failedStep == 0) {
        std::printf(" to start: %s\n", outcome.startError.c_str());
        return;
    }
    std::printf(" at step %d:\n", outcome.failedStep);
    for (const Violation& violation : outcome.violations)
        std::printf("  [%s] %s\n", violation.rule.c_str(), violation.text.c_str());
    std::printf("  the steps:\n");
    for (const std::string& line : outcome.log) std::printf("    %s\n", line.c_str());
    std::printf("  replay: %s\n",
                ReplayCommand(options, seed, outcome.failedStep, program).c_str());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // As Far does: the plug-in's file names are OEM.
    SetFileApisToOEM();
#endif
    SessionOptions options;
    std::string error;
    if (!ReadSessionOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "random_sessions: %s\n", error.c_str());
        return 2;
    }
    const NamePools pools = FindNamePools(options);
    PrintNames(pools);

    std::map<std::string, std::string> failedByRule;
    int failed = 0;
    std::printf("seeds:");
    for (uint64_t seed = options.firstSeed; seed < options.firstSeed + options.seedCount; ++seed) {
        // Each seed is named before it runs, so that one that crashes the process is known.
        std::printf(options.verbose ? "\nseed %llu\n" : " %llu",
                    static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        SeedOutcome outcome = RunSeed(options, pools, seed);
        if (outcome.passed) continue;
        ++failed;
        PrintFailure(options, seed, outcome, argv[0]);
        std::string rule = outcome.violations.empty() ? "start" : outcome.violations[0].rule;
        failedByRule[rule] += (failedByRule[rule].empty() ? "" : " ") + std::to_string(seed);
        std::fflush(stdout);
    }
    std::printf("\n%llu seeds of %d steps, %d failed\n",
                static_cast<unsigned long long>(options.seedCount), options.steps, failed);
    for (const auto& [rule, seeds] : failedByRule)
        std::printf("  %s: seeds %s\n", rule.c_str(), seeds.c_str());
    return failed == 0 ? 0 : 1;
}
