// One measured case, run two ways: timed by Google Benchmark, and counted in instructions under
// callgrind (`vornel_bench --ir`). A case is a class whose constructor prepares and checks it
// (setting `error` when a result is wrong) and whose Step() is one operation; Step() walks its
// own pool of inputs, so both ways see the same inputs in the same order.
#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"

namespace vornel::bench {

// The size of every input pool: at least this many distinct inputs, walked in a fixed order.
inline constexpr std::size_t kPoolSize = 1024;

// How many steps a single benchmark runs between two calls of a case's Prepare().
inline constexpr std::size_t kStepsPerPrepare = 256;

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

// A case behind one interface, so that two cases of any kinds can be timed side by side.
class TimedCase {
public:
    virtual ~TimedCase() = default;
    [[nodiscard]] virtual const std::string& GetError() const = 0;
    // Untimed work before each timed run of steps: a case that makes widgets deletes them here.
    // A single benchmark does it every kStepsPerPrepare steps.
    virtual void Prepare() = 0;
    virtual void Steps(std::size_t n) = 0;
};

template <class C>
class TimedCaseOf final : public TimedCase {
public:
    template <class... A>
    explicit TimedCaseOf(const A&... args) : m_case(args...) {}
    [[nodiscard]] const std::string& GetError() const override { return m_case.status.error; }
    void Prepare() override {
        if constexpr (requires { m_case.Prepare(); }) {
            m_case.Prepare();
        }
    }
    void Steps(std::size_t n) override {
        for (std::size_t i = 0; i < n; ++i) {
            m_case.Step();
        }
    }

private:
    C m_case;
};

using TimedCaseFactory = std::function<std::unique_ptr<TimedCase>()>;

// Every registered case by name, for the paired benchmarks to make.
[[nodiscard]] std::map<std::string, TimedCaseFactory>& TimedCases();

// The registered cases' own benchmarks, by name.
[[nodiscard]] std::map<std::string, benchmark::internal::Benchmark*>& SingleBenchmarks();

// Registers a paired benchmark "name~other", which times the two cases alternately in short runs
// of steps and reports each side's time per step ("ns", "alt_ns") and their ratio ("ratio");
// false when either case is unknown.
bool RegisterPair(const std::string& name, const std::string& other);

// Registers `C` (constructed from `args`) under `name` as a benchmark of its own, which also
// reports the allocations and throws per operation (and whatever the case's Report() adds), and
// as a case that paired benchmarks can time.
template <class C, class... A>
benchmark::internal::Benchmark* RegisterTimed(const std::string& name, A... args) {
    TimedCases()[name] = [=]() -> std::unique_ptr<TimedCase> {
        return std::make_unique<TimedCaseOf<C>>(args...);
    };
    benchmark::internal::Benchmark* single =
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
            C c(args...);
            if (!c.status.error.empty()) {
                state.SkipWithError(c.status.error.c_str());
                return;
            }
            const Tally before = GetTally();
            std::size_t sincePrepared = 0;
            for (auto _ : state) {
                c.Step();
                if constexpr (requires { c.Prepare(); }) {
                    if (++sincePrepared == kStepsPerPrepare) {
                        state.PauseTiming();
                        c.Prepare();
                        state.ResumeTiming();
                        sincePrepared = 0;
                    }
                }
            }
            const Tally used = GetTally() - before;
            const auto steps = static_cast<double>(state.iterations());
            state.counters["allocs_per_op"] = static_cast<double>(used.count) / steps;
            state.counters["throws_per_op"] = static_cast<double>(used.throws) / steps;
            if constexpr (requires { c.Report(state); }) {
                c.Report(state);
            }
        });
    SingleBenchmarks()[name] = single;
    return single;
}

// Registers `C` as RegisterTimed does, and also as a case counted under callgrind in
// `irIterations` steps.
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
    return RegisterTimed<C>(name, args...);
}

}  // namespace vornel::bench
