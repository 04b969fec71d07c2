/*
 * Replaces the global operator new and delete with malloc and free, counting each call of this new
 * while the flag raised by Start and lowered by Stop is up.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting = false;
std::atomic<int> allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Rimefold {

void AllocationCounter::Start() {
    allocations = 0;
    counting = true;
}

int AllocationCounter::Stop() {
    counting = false;
    return allocations.load();
}

}  // namespace Rimefold
