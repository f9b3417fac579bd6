// The benchmark program: the plug-in started once through its exports between the lean host and
// the lean server, then every benchmark, then ExitFAR.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/lean_host.h"
#include "bench/median_reporter.h"
#include "bench/plugin_session.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::string error;
    if (!LoadHostTexts(argv[0], error)) {
        std::fprintf(stderr, "trellon_bench: cannot read the language file: %s\n", error.c_str());
        return 1;
    }
    if (!StartPlugin(error)) {
        std::fprintf(stderr, "trellon_bench: %s\n", error.c_str());
        StopPlugin();
        return 1;
    }

    auto options = benchmark::ConsoleReporter::OO_Tabular;
    if (isatty(STDOUT_FILENO))
        options = static_cast<benchmark::ConsoleReporter::OutputOptions>(
            options | benchmark::ConsoleReporter::OO_Color);
    MedianReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    StopPlugin();
    benchmark::Shutdown();
    return reporter.SawError() ? 1 : 0;
}
