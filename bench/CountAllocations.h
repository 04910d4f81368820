#pragma once

// Counts the heap allocations of the benchmark program that includes it: every operator new
// (ours, the standard library's, Bullet's own C++ objects, and the blocks the physics layer's
// Bullet memory takes from the heap for Bullet's allocator). Our code calls no malloc of its
// own; the GL driver's C allocations are not counted. Include it from the one source file of a
// benchmark program: it replaces the global operators new and delete.

#include <atomic>
#include <cstdlib>
#include <new>

namespace benchalloc {
inline std::atomic<long long> allocations{0};
inline long long count() { return allocations.load(std::memory_order_relaxed); }
}  // namespace benchalloc

// The replaced operators pair malloc with free themselves, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
