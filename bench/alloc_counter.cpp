// Counting replacements of the global allocation functions and of the C++ runtime's throw, for
// the bench binary only.
#include "alloc_counter.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <dlfcn.h>
#include <malloc.h>
#include <new>

namespace vornel::bench {
namespace {

// Plain counters: the benchmarks run on one thread, and an atomic would cost every allocation
// of the measured code (and of its alternatives) a locked instruction.
Tally g_tally;
bool g_countUsableBytes = false;
std::ptrdiff_t g_liveBytes = 0;
std::ptrdiff_t g_peakBytes = 0;

void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    ++g_tally.count;
    g_tally.bytes += size;
    if (g_countUsableBytes) {
        const std::size_t usable = malloc_usable_size(p);
        g_tally.usableBytes += usable;
        g_liveBytes += static_cast<std::ptrdiff_t>(usable);
        g_peakBytes = std::max(g_peakBytes, g_liveBytes);
    }
    return p;
}

void Free(void* p) {
    if (p == nullptr) {
        return;
    }
    ++g_tally.frees;
    if (g_countUsableBytes) {
        const std::size_t usable = malloc_usable_size(p);
        g_tally.freedUsableBytes += usable;
        g_liveBytes -= static_cast<std::ptrdiff_t>(usable);
    }
    std::free(p);
}

}  // namespace

Tally GetTally() {
    return g_tally;
}

void CountUsableBytes(bool count) {
    g_countUsableBytes = count;
}

void ResetPeak() {
    g_liveBytes = 0;
    g_peakBytes = 0;
}

std::size_t GetLiveBytes() {
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(g_liveBytes, 0));
}

std::size_t GetPeakBytes() {
    return static_cast<std::size_t>(g_peakBytes);
}

std::size_t UsableSize(std::size_t size) {
    void* p = std::malloc(size);
    const std::size_t usable = malloc_usable_size(p);
    std::free(p);
    return usable;
}

}  // namespace vornel::bench

void* operator new(std::size_t size) {
    return vornel::bench::Allocate(size);
}
void* operator new[](std::size_t size) {
    return vornel::bench::Allocate(size);
}
void operator delete(void* p) noexcept {
    vornel::bench::Free(p);
}
void operator delete[](void* p) noexcept {
    vornel::bench::Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    vornel::bench::Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    vornel::bench::Free(p);
}

// Every throw of the code linked into the binary goes through here: it is counted, then handed
// to the C++ runtime's own __cxa_throw.
// (The type is passed as void*, as the compiler declares the function for itself.)
extern "C" [[noreturn]] void __cxa_throw(void* exception, void* type, void (*destroy)(void*)) {
    using Throw = void (*)(void*, void*, void (*)(void*));
    static const auto next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    ++vornel::bench::g_tally.throws;
    next(exception, type, destroy);
    std::abort();  // the runtime's throw does not return
}
