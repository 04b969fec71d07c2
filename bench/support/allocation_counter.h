// Heap allocations counted by a replaced global operator new, for benchmarks that
// report allocations per frame. Link rimefold_bench_support to get the counting
// operators; a program must not replace operator new a second time.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace Rimefold::Bench {

// Allocations through the global operator new (any thread) since the program started.
// Take the difference around the code being measured.
int64_t AllocationCount();

// What the measured frames of a benchmark allocate: Frame() runs one frame and
// counts its allocations; Report() adds "allocs_per_frame" and
// "allocating_frames" (the share of frames that allocated at all) to the state.
class FrameAllocations {
public:
    template <typename StepOneFrame>
    void Frame(StepOneFrame&& step) {
        const int64_t before = AllocationCount();
        step();
        const int64_t made = AllocationCount() - before;
        allocated_ += made;
        allocatingFrames_ += made > 0 ? 1 : 0;
        ++frames_;
    }

    void Report(benchmark::State& state) const {
        const auto frames = static_cast<double>(frames_ > 0 ? frames_ : 1);
        state.counters["allocs_per_frame"] = static_cast<double>(allocated_) / frames;
        state.counters["allocating_frames"] = static_cast<double>(allocatingFrames_) / frames;
    }

private:
    int64_t frames_ = 0;
    int64_t allocated_ = 0;
    int64_t allocatingFrames_ = 0;
};

}  // namespace Rimefold::Bench
