// The global allocation functions of the bench binary, which count the allocationCalls of each thread and leave the
// work to malloc.

#include "bench/Allocations.h"

#include <cstdlib>
#include <new>

namespace {

// Each thread counts in its own variable, so the count needs no lock, and a difference taken on
// one thread leaves out what other threads allocate.
thread_local size_t allocationCalls = 0;

void* countedAllocate(std::size_t size) {
  ++allocationCalls;
  // malloc may answer null for zero bytes, so an empty request asks for one byte and null can only
  // mean failure.
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void* countedAllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocationCalls;
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 20 bytes
  // at alignment 16 become 32.
  if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align)) return block;
  throw std::bad_alloc();
}

}  // namespace

namespace bench {

size_t allocationCount() { return allocationCalls; }

}  // namespace bench

// NOLINTBEGIN(misc-new-delete-overloads): every form is replaced, the sized deletes included
void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
// Counts and allocates by itself, since countedAllocate throws on failure and an exception leaving
// a noexcept function ends the program; here the caller gets null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocationCalls;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++allocationCalls;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return countedAllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return countedAllocateAligned(size, alignment); }
// Blocks from malloc and from aligned_alloc both go back through free, so every form of delete
// does the same.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
// NOLINTEND(misc-new-delete-overloads)
