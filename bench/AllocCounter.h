#pragma once
// Counts every heap allocation of the benchmark program by replacing the global operator new: a benchmark
// that must allocate nothing reads allocations() before and after its loop. Include it in the one source
// file of a benchmark program (it defines the replaced operators).
#include "bench/Timing.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> gAllocations{0};
inline long allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

// Frames measured one by one: the heap allocations each made, the game thread's CPU and the wall time, kept
// as a run's samples.
struct FrameMeter {
    Samples cpu;
    Samples wall;
    long allocations = 0;
    long frames = 0;
    template <class Frame> void measure(Frame&& frame) {
        const long before = bench::allocations();
        const double c0 = threadCpuUs();
        const double w0 = wallUs();
        frame();
        cpu.add(threadCpuUs() - c0);
        wall.add(wallUs() - w0);
        allocations += bench::allocations() - before;
        ++frames;
    }
    double allocationsPerFrame() const { return frames > 0 ? static_cast<double>(allocations) / frames : 0; }
};
} // namespace bench

// GCC takes the replaced operators for a mismatched new and delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The no-throw forms too, which a library may pair with the plain delete: every block then comes from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
