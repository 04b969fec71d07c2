// Counts heap allocations made through operator new between Start and Stop, to
// hold hot paths to allocating nothing. The replacement operators live in
// allocation_counter.cpp, linked into the audio tests only.
#pragma once

namespace Rimefold {

class AllocationCounter {
public:
    static void Start();
    // Stops counting and returns the allocations since Start.
    static int Stop();
};

}  // namespace Rimefold
