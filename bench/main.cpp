// The benchmark program: the plug-in started once through its exports between the lean host and
// the lean server, then every benchmark, then ExitFAR.
//
//   trellon_bench [Google Benchmark options]      the timed benchmarks
//   trellon_bench --count-instructions [--benchmark_filter=REGEX]
//                                                 under callgrind: each paired work counted once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/instruction_count.h"
#include "bench/lean_host.h"
#include "bench/median_reporter.h"
#include "bench/plugin_session.h"

namespace {

constexpr char kCountFlag[] = "--count-instructions";
// The equals sign is part of the match, so the expression has to come in the same argument; given
// as a separate one, it is not picked up.
constexpr char kFilterFlag[] = "--benchmark_filter=";

struct CountingRequest {
    bool Wanted = false;
    std::string Filter;
};

// Reads just the two options the counting mode knows and passes over the rest without complaint.
// If the filter is given twice, the last one wins.
CountingRequest CountingFrom(int argc, char** argv) {
    CountingRequest request;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kCountFlag) == 0) request.Wanted = true;
        if (std::strncmp(argv[i], kFilterFlag, std::strlen(kFilterFlag)) == 0)
            request.Filter = argv[i] + std::strlen(kFilterFlag);
    }
    return request;
}

int RunBenchmarks() {
    auto options = benchmark::ConsoleReporter::OO_Tabular;
    // Colour codes go to a terminal only, so output sent to a file or pipe stays plain text.
    if (isatty(STDOUT_FILENO))
        options = static_cast<benchmark::ConsoleReporter::OutputOptions>(
            options | benchmark::ConsoleReporter::OO_Color);
    MedianReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.SawError() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Decided before the library sees the arguments, since it would reject --count-instructions as
    // unrecognized.
    const CountingRequest counting = CountingFrom(argc, argv);
    if (!counting.Wanted) {
        // Initialize takes the options it knows out of argv, so what remains is either the program
        // name or a mistake.
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    }

    std::string error;
    // The file is sought beside argv[0]; a program name without a slash means the current
    // directory.
    if (!LoadHostTexts(argv[0], error)) {
        std::fprintf(stderr, "trellon_bench: cannot read the language file: %s\n", error.c_str());
        return 1;
    }
    if (!StartPlugin(error)) {
        std::fprintf(stderr, "trellon_bench: %s\n", error.c_str());
        // A start that failed is also followed by StopPlugin, after its reason has been printed.
        StopPlugin();
        return 1;
    }

    int result = counting.Wanted ? CountInstructions(counting.Filter) : RunBenchmarks();

    StopPlugin();
    if (!counting.Wanted) benchmark::Shutdown();
    return result;
}
