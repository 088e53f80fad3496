// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Counts heap allocations, so a benchmark can show that a hot path makes none. Include in
// exactly one source file of a benchmark program: it replaces the global operator new.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace zorblet::bench {
inline std::atomic<long> allocations{0};
} // namespace zorblet::bench

void *operator new(std::size_t size)
{
    zorblet::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// GCC cannot see that the replaced operator new above allocates with malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace zorblet::bench {

// Reports the allocations made between construction and destruction as "allocs" per iteration.
class AllocationCounter
{
public:
    explicit AllocationCounter(benchmark::State &state)
        : m_state(state)
        , m_start(allocations.load())
    {}
    ~AllocationCounter()
    {
        m_state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load()
                                                                            - m_start),
                                                        benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State &m_state;
    long m_start;
};

} // namespace zorblet::bench
