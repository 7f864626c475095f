// Replaces the global allocation functions of the test program with counting ones (every form,
// so that nothing allocated by one family is released by the other).
#include "support/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)

// Under AddressSanitizer the global operators are left alone, so these stubs report that counting
// is off and every query answers 0.
bool heap_counting_available() { return false; }
std::size_t heap_allocation_count() { return 0; }
std::size_t heap_largest_allocation() { return 0; }
void reset_heap_largest_allocation() {}

#else

namespace {
// Both allocate overloads bump this on every call, including the nothrow and zero-size ones.
// Relaxed order is enough because tests read it only as a running total.
std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_largest{0};

// Raises g_largest to size with a compare-exchange loop, so racing threads can never lower it. On
// failure the exchange reloads largest, and the loop stops once the stored value is at least size.
// Example: stored 64 and size 100 stores 100, while size 32 never enters the loop.
void note_size(std::size_t size) noexcept {
  std::size_t largest = g_largest.load(std::memory_order_relaxed);
  while (size > largest && !g_largest.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
  }
}

void* allocate(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  note_size(size);
  // malloc(0) may return null, which allocate_or_throw would turn into bad_alloc, so a zero-size
  // request asks for 1 byte instead.
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate(std::size_t size, std::align_val_t align) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  note_size(size);
  const std::size_t alignment = static_cast<std::size_t>(align);
  // aligned_alloc needs a size that is a multiple of the alignment, so the size is rounded up.
  // Example: size 40 with alignment 32 gives (40+31)/32*32 = 64. Size 0 rounds to 0, so one
  // alignment's worth is asked for instead.
  const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

// With an empty Align pack this calls the malloc overload, and with one align_val_t it calls the
// aligned_alloc one. A null result becomes bad_alloc, as throwing new requires.
template <typename... Align>
void* allocate_or_throw(std::size_t size, Align... align) {
  if (void* p = allocate(size, align...)) return p;
  throw std::bad_alloc();
}
}  // namespace

bool heap_counting_available() { return true; }
std::size_t heap_allocation_count() { return g_allocations.load(std::memory_order_relaxed); }
std::size_t heap_largest_allocation() { return g_largest.load(std::memory_order_relaxed); }
// Only the largest size is reset. The count keeps rising, so a test compares counts taken before
// and after its work.
void reset_heap_largest_allocation() { g_largest.store(0, std::memory_order_relaxed); }

// Every throwing and nothrow form of new goes through allocate, so each one is counted. The
// nothrow forms return null instead of throwing.
void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, std::align_val_t align) { return allocate_or_throw(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocate_or_throw(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocate(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocate(size, align);
}

// free releases memory from both malloc and aligned_alloc, so every delete form can take a pointer
// from any new form. Passed sizes and alignments are ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

#endif
