// Heap accounting for the benchmarks: the bench binary replaces the global operator new and
// delete with versions that count every allocation, so a benchmark can report allocations per
// operation and the bytes an object holds.
#pragma once

#include <cstddef>

namespace vornel::bench {

struct AllocationTally {
    std::size_t count = 0;        // allocations made
    std::size_t bytes = 0;        // bytes asked for
    std::size_t usableBytes = 0;  // bytes the allocator handed out (with its rounding)
    std::size_t frees = 0;
    std::size_t freedUsableBytes = 0;

    [[nodiscard]] AllocationTally operator-(const AllocationTally& earlier) const {
        return {count - earlier.count, bytes - earlier.bytes, usableBytes - earlier.usableBytes,
                frees - earlier.frees, freedUsableBytes - earlier.freedUsableBytes};
    }
};

// The totals since the program started (single-threaded use).
[[nodiscard]] AllocationTally GetAllocationTally();

// The bytes the allocator hands out for a request of `size` bytes.
[[nodiscard]] std::size_t UsableSize(std::size_t size);

}  // namespace vornel::bench
