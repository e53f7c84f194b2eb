#pragma once

// Counts the bytes the program holds through operator new and the most it held since a
// HeapPeak began, so that a benchmark reports what its work needed in memory whatever ran
// before it, without the pages of the files it maps. It replaces the global operator new
// and delete of the program whose one source file includes it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

namespace peak_heap {
inline std::atomic<std::size_t> held{0};
inline std::atomic<std::size_t> peak{0};

inline void* Take(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    const std::size_t taken = malloc_usable_size(block);
    const std::size_t now = held.fetch_add(taken, std::memory_order_relaxed) + taken;
    std::size_t before = peak.load(std::memory_order_relaxed);
    while (now > before && !peak.compare_exchange_weak(before, now, std::memory_order_relaxed)) {
    }
    return block;
}

inline void Give(void* block) {
    if (block == nullptr) return;
    held.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}
}  // namespace peak_heap

void* operator new(std::size_t size) { return peak_heap::Take(size); }
void* operator new[](std::size_t size) { return peak_heap::Take(size); }
void operator delete(void* block) noexcept { peak_heap::Give(block); }
void operator delete[](void* block) noexcept { peak_heap::Give(block); }
void operator delete(void* block, std::size_t) noexcept { peak_heap::Give(block); }
void operator delete[](void* block, std::size_t) noexcept { peak_heap::Give(block); }

// The most held, above what was held at its start, from its start on.
class HeapPeak {
public:
    HeapPeak() : base_(peak_heap::held.load()) { peak_heap::peak = base_; }
    double Megabytes() const {
        return static_cast<double>(peak_heap::peak.load() - base_) / (1024.0 * 1024.0);
    }

private:
    std::size_t base_;
};

// Runs `work` and returns the most it held above what was held before it, in megabytes.
template <class Work>
double PeakMegabytesOf(Work&& work) {
    const HeapPeak peak;
    work();
    return peak.Megabytes();
}

// The most memory the work of any iteration held, reported as a counter; the benchmark
// fails when it went over `boundMegabytes`.
class PeakOfWork {
public:
    template <class Work>
    void Run(Work&& work) {
        megabytes_ = std::max(megabytes_, PeakMegabytesOf(std::forward<Work>(work)));
    }
    void Check(benchmark::State& state, double boundMegabytes) const {
        state.counters["peak_MB"] = megabytes_;
        if (!state.error_occurred() && megabytes_ > boundMegabytes)
            state.SkipWithError(("held " + std::to_string(megabytes_) + " MB, over the bound of " +
                                 std::to_string(boundMegabytes) + " MB")
                                    .c_str());
    }

private:
    double megabytes_ = 0;
};
