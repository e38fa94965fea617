// The bench binary's entry point. Without arguments of its own it is Google Benchmark's runner;
// with --ir it runs every counted case once, for callgrind to count its instructions:
//
//   valgrind --tool=callgrind --collect-atstart=no vornel_bench --ir [SUBSTRING]
//
// Each case then leaves one dump named after it, holding the instructions of its counted steps.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "bench_case.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VORNEL_HAS_CALLGRIND 1
#endif

namespace vornel::bench {

std::vector<CountedCase>& CountedCases() {
    static std::vector<CountedCase> cases;
    return cases;
}

void StartCounting() {
#ifdef VORNEL_HAS_CALLGRIND
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

void StopCounting([[maybe_unused]] const std::string& name) {
#ifdef VORNEL_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
#endif
}

namespace {

// Prints "name<TAB>iterations" for each case whose name holds `filter`, after running it.
int RunCounted(std::string_view filter) {
    int status = 0;
    for (const CountedCase& c : CountedCases()) {
        if (c.name.find(filter) == std::string::npos) {
            continue;
        }
        if (!c.run(c.iterations)) {
            std::fprintf(stderr, "%s: the case reported a wrong result\n", c.name.c_str());
            status = 1;
            continue;
        }
        std::printf("%s\t%zu\n", c.name.c_str(), c.iterations);
    }
    return status;
}

}  // namespace
}  // namespace vornel::bench

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--ir") == 0) {
        return vornel::bench::RunCounted(argc >= 3 ? argv[2] : "");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
