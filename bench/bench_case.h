// One measured case, run two ways: timed by Google Benchmark, and counted in instructions under
// callgrind (`vornel_bench --ir`). A case is a class whose constructor prepares and checks it
// (setting `error` when a result is wrong) and whose Step() is one operation; Step() walks its
// own pool of inputs, so both ways see the same inputs in the same order.
#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "alloc_counter.h"

namespace vornel::bench {

// The size of every input pool: at least this many distinct inputs, walked in a fixed order.
inline constexpr std::size_t kPoolSize = 1024;

// What a case's constructor reports: empty when the case is ready to run.
struct CaseStatus {
    std::string error;
};

// A case counted under callgrind: `run(n)` prepares the case, runs Step() once over a warm-up
// round, then `n` times between two callgrind requests (the counts cover those `n` calls only).
struct CountedCase {
    std::string name;
    std::size_t iterations;
    std::function<bool(std::size_t)> run;  // false when the case reported an error
};

[[nodiscard]] std::vector<CountedCase>& CountedCases();

// Marks the start and the end of the counted steps for callgrind; nothing outside callgrind.
void StartCounting();
void StopCounting(const std::string& name);

// Registers `C` (constructed from `args`) under `name`: as a benchmark, which also reports the
// allocations and throws per operation, and as a counted case of `irIterations` steps.
template <class C, class... A>
benchmark::internal::Benchmark* Register(const std::string& name, std::size_t irIterations,
                                         A... args) {
    CountedCases().push_back({name, irIterations, [=](std::size_t n) {
                                  C c(args...);
                                  if (!c.status.error.empty()) {
                                      return false;
                                  }
                                  for (std::size_t i = 0; i < kPoolSize && i < n; ++i) {
                                      c.Step();
                                  }
                                  StartCounting();
                                  for (std::size_t i = 0; i < n; ++i) {
                                      c.Step();
                                  }
                                  StopCounting(name);
                                  return true;
                              }});
    return benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        C c(args...);
        if (!c.status.error.empty()) {
            state.SkipWithError(c.status.error.c_str());
            return;
        }
        const Tally before = GetTally();
        for (auto _ : state) {
            c.Step();
        }
        const Tally used = GetTally() - before;
        const auto steps = static_cast<double>(state.iterations());
        state.counters["allocs_per_op"] = static_cast<double>(used.count) / steps;
        state.counters["throws_per_op"] = static_cast<double>(used.throws) / steps;
        if constexpr (requires { c.Report(state); }) {
            c.Report(state);
        }
    });
}

}  // namespace vornel::bench
