// Heap and exception accounting for the benchmarks: the bench binary replaces the global
// operator new and delete with versions that count every allocation, and counts every C++ throw,
// so a benchmark can report allocations and throws per operation and the bytes an object holds.
#pragma once

#include <cstddef>

namespace vornel::bench {

struct Tally {
    std::size_t count = 0;        // allocations made
    std::size_t bytes = 0;        // bytes asked for
    std::size_t usableBytes = 0;  // bytes the allocator handed out (with its rounding)
    std::size_t frees = 0;
    std::size_t freedUsableBytes = 0;
    std::size_t throws = 0;  // exceptions thrown

    [[nodiscard]] Tally operator-(const Tally& earlier) const {
        return {count - earlier.count,
                bytes - earlier.bytes,
                usableBytes - earlier.usableBytes,
                frees - earlier.frees,
                freedUsableBytes - earlier.freedUsableBytes,
                throws - earlier.throws};
    }
};

// The totals since the program started (single-threaded use). The usable sizes are counted only
// while CountUsableBytes(true) is in force: asking the allocator for them costs each allocation
// and each free a call, which would weigh on every measured step.
[[nodiscard]] Tally GetTally();
void CountUsableBytes(bool count);

// The heap in use while usable sizes are counted: the bytes of the blocks allocated since the
// last ResetPeak() less those freed since, now and at their most.
void ResetPeak();
[[nodiscard]] std::size_t GetLiveBytes();
[[nodiscard]] std::size_t GetPeakBytes();

// The bytes the allocator hands out for a request of `size` bytes.
[[nodiscard]] std::size_t UsableSize(std::size_t size);

}  // namespace vornel::bench
