#include "engine/core/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// At most this much freed memory stays at the top of the heap; blocks up to the second size come from the heap
// rather than from mappings of their own. A frame's largest picture, a 1024-square sheet, is 4 MiB.
constexpr int kKeptAtTop = 64 << 20;
constexpr int kLargestFromHeap = 32 << 20;

}  // namespace

void keepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
  mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
