#include "engine/core/Memory.h"

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// At most this much freed memory stays at the top of the heap; blocks up to the second size come from the heap
// rather than from mappings of their own. A frame's largest picture, a 1024-square sheet, is 4 MiB.
constexpr int kKeptAtTop = 64 << 20;
constexpr int kLargestFromHeap = 32 << 20;
// The heap grows by at least this much at a time, so that most of what it grows by is still untouched when it is
// advised for large pages at the next frame.
constexpr int kGrowth = 32 << 20;

#if defined(__GLIBC__)
/// Up to where the heap has been advised for large pages, from where it ended when the engine started; none before.
uintptr_t advisedTo = 0;

/// The end of the heap, down to a page; sbrk(0) reads the break that the allocator last set, and asks the system
/// nothing.
uintptr_t heapTop() {
  static const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  return reinterpret_cast<uintptr_t>(sbrk(0)) & ~(pageSize - 1);
}
#endif

}  // namespace

void keepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
  mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
  mallopt(M_TOP_PAD, kGrowth);
  advisedTo = heapTop();
#endif
}

void adviseLargePages() {
#if defined(__GLIBC__)
  if (advisedTo == 0) return;
  const uintptr_t top = heapTop();
  if (top > advisedTo) {
    madvise(reinterpret_cast<void*>(advisedTo), top - advisedTo, MADV_HUGEPAGE);
  }
  // Trimmed, the heap hands its top back; what it grows by again is advised again.
  advisedTo = top;
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
