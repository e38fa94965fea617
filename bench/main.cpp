// The bench binary's entry point. Without arguments of its own it is Google Benchmark's runner;
// with --ir it runs every counted case once, for callgrind to count its instructions:
//
//   valgrind --tool=callgrind --collect-atstart=no vornel_bench --ir [SUBSTRING]
//
// Each case then leaves one dump named after it, holding the instructions of its counted steps.
//
// With --pairs FILE (lines of "name<TAB>other") it also times each such pair of cases side by
// side in one benchmark, "name~other", and runs each case's own benchmark once, for its counters.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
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

std::map<std::string, TimedCaseFactory>& TimedCases() {
    static std::map<std::string, TimedCaseFactory> cases;
    return cases;
}

std::map<std::string, benchmark::internal::Benchmark*>& SingleBenchmarks() {
    static std::map<std::string, benchmark::internal::Benchmark*> benchmarks;
    return benchmarks;
}

namespace {

using Clock = std::chrono::steady_clock;

// A timed run of one side's steps lasts at least this long, so that reading the clock around it
// costs nothing beside it; one repetition of a pair times the two sides in turn for this long,
// and in no fewer runs than this.
constexpr std::chrono::microseconds kRunTime{25};
constexpr std::chrono::milliseconds kPairTime{100};
constexpr std::size_t kMinRuns = 8;

Clock::duration TimeSteps(TimedCase& c, std::size_t n) {
    c.Prepare();
    const Clock::time_point start = Clock::now();
    c.Steps(n);
    return Clock::now() - start;
}

// The steps of one run that lasts kRunTime or more (the shortest of three tries, so that an
// interruption does not make a run look long); the tries also warm the case up.
std::size_t StepsPerRun(TimedCase& c) {
    constexpr std::size_t kMostSteps = std::size_t{1} << 24;
    std::size_t n = 1;
    for (; n < kMostSteps; n *= 2) {
        Clock::duration shortest = TimeSteps(c, n);
        for (int i = 0; i < 2; ++i) {
            shortest = std::min(shortest, TimeSteps(c, n));
        }
        if (shortest >= kRunTime) {
            break;
        }
    }
    return n;
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Times `name` and `other` in turn, a run of steps of one then a run of the other (which goes
// first alternates), and reports the median over the runs of each side's time per step and of
// the ratio of the two runs side by side. Whatever else the machine does then falls on both
// sides of a ratio alike, and a run that was interrupted does not move the medians.
void RunPair(benchmark::State& state, const TimedCaseFactory& makeName,
             const TimedCaseFactory& makeOther) {
    const std::unique_ptr<TimedCase> a = makeName();
    const std::unique_ptr<TimedCase> b = makeOther();
    for (const TimedCase* c : {a.get(), b.get()}) {
        if (!c->GetError().empty()) {
            state.SkipWithError(c->GetError().c_str());
            return;
        }
    }
    const std::size_t stepsA = StepsPerRun(*a);
    const std::size_t stepsB = StepsPerRun(*b);
    const auto perStep = [](Clock::duration time, std::size_t steps) {
        return std::chrono::duration<double, std::nano>(time).count() / static_cast<double>(steps);
    };
    std::vector<double> nsA;
    std::vector<double> nsB;
    std::vector<double> ratios;
    for (auto _ : state) {
        const Clock::time_point end = Clock::now() + kPairTime;
        bool aFirst = true;
        while (ratios.size() < kMinRuns || Clock::now() < end) {
            Clock::duration x{};
            Clock::duration y{};
            if (aFirst) {
                x = TimeSteps(*a, stepsA);
                y = TimeSteps(*b, stepsB);
            } else {
                y = TimeSteps(*b, stepsB);
                x = TimeSteps(*a, stepsA);
            }
            aFirst = !aFirst;
            nsA.push_back(perStep(x, stepsA));
            nsB.push_back(perStep(y, stepsB));
            ratios.push_back(nsA.back() / nsB.back());
        }
    }
    state.counters["runs"] = static_cast<double>(ratios.size());
    state.counters["ns"] = Median(std::move(nsA));
    state.counters["alt_ns"] = Median(std::move(nsB));
    state.counters["ratio"] = Median(std::move(ratios));
}

// Registers the pairs listed in `path`, one "name<TAB>other" a line; a line holding one name
// keeps that case's own benchmark timed in repetitions, where every other case's own benchmark
// then runs once, for its counters. A line naming a case this binary lacks (the Qt widget's,
// built without Qt) is passed over. False when the file cannot be read.
bool RegisterPairs(const char* path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", path);
        return false;
    }
    std::vector<std::string> timedAlone;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            RegisterPair(line.substr(0, tab), line.substr(tab + 1));
        } else if (!line.empty()) {
            timedAlone.push_back(line);
        }
    }
    for (const auto& [name, single] : SingleBenchmarks()) {
        if (std::find(timedAlone.begin(), timedAlone.end(), name) == timedAlone.end()) {
            single->Repetitions(1);
        }
    }
    return true;
}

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

bool RegisterPair(const std::string& name, const std::string& other) {
    const auto a = TimedCases().find(name);
    const auto b = TimedCases().find(other);
    if (a == TimedCases().end() || b == TimedCases().end()) {
        return false;
    }
    benchmark::RegisterBenchmark((name + "~" + other).c_str(), RunPair, a->second, b->second)
        ->Iterations(1);
    return true;
}

}  // namespace vornel::bench

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--ir") == 0) {
        return vornel::bench::RunCounted(argc >= 3 ? argv[2] : "");
    }
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--pairs") == 0) {
            if (!vornel::bench::RegisterPairs(argv[i + 1])) {
                return 1;
            }
            std::copy(argv + i + 2, argv + argc + 1, argv + i);
            argc -= 2;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
