#include "platform/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Rimefold {

void ReturnBigBlocksWhenFreed() {
#if defined(__GLIBC__)
    // A fixed threshold: by default it grows after each big free, and blocks
    // of a picture's size then stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    // One heap per thread would keep each worker's freed blocks apart.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void ReturnFreeHeapPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace Rimefold
