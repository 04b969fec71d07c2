// Heap allocations counted by a replaced global operator new, for benchmarks that
// report allocations per frame. Link rimefold_bench_support to get the counting
// operators; a program must not replace operator new a second time.
#pragma once

#include <cstdint>

namespace Rimefold::Bench {

// Allocations through the global operator new (any thread) since the program started.
// Take the difference around the code being measured.
int64_t AllocationCount();

}  // namespace Rimefold::Bench
