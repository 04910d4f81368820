#pragma once

// Counts the heap allocations of the benchmark program that includes it: every operator new
// (ours, the standard library's, Bullet's own C++ objects, and the blocks the physics layer's
// Bullet memory takes from the heap for Bullet's allocator). Our code calls no malloc of its
// own; the GL driver's C allocations are not counted. Include it from the one source file of a
// benchmark program: it replaces the global operators new and delete.
//
// The GL driver's own C++ allocations (Mesa's shader compiler, LLVM, makes them as it compiles
// the variants a draw needs) are counted apart too: an operator new called from the driver's
// libraries, told by the shared object of its caller.

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace benchalloc {
inline std::atomic<long long> allocations{0};
inline std::atomic<long long> driverAllocations{0};
inline long long count() { return allocations.load(std::memory_order_relaxed); }
// The allocations that were not the GL driver's.
inline long long ours() { return count() - driverAllocations.load(std::memory_order_relaxed); }

// The file name of the shared object `address` lies in, or null.
inline const char* objectOf(void* address) {
  Dl_info info;
  if (!dladdr(address, &info) || !info.dli_fname) return nullptr;
  const char* file = std::strrchr(info.dli_fname, '/');
  return file ? file + 1 : info.dli_fname;
}

inline bool inDriver(const char* file) {
  for (const char* driver : {"libLLVM", "_dri.so", "libgallium", "libGLX", "libEGL", "libGLES"})
    if (std::strstr(file, driver)) return true;
  return false;
}

// The standard library's own out-of-line code (a string's growth, a tree's insert) is called by
// the driver too: for a caller there, the driver is looked for a few callers further up.
inline bool fromDriver(void* caller) {
  const char* file = objectOf(caller);
  if (!file) return false;
  if (inDriver(file)) return true;
  if (!std::strstr(file, "libstdc++")) return false;
  void* callers[8];
  const int n = backtrace(callers, 8);
  for (int i = 2; i < n; ++i) {
    const char* up = objectOf(callers[i]);
    if (up && !std::strstr(up, "libstdc++")) return inDriver(up);
  }
  return false;
}
}  // namespace benchalloc

// The replaced operators pair malloc with free themselves, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
  if (benchalloc::fromDriver(__builtin_return_address(0)))
    benchalloc::driverAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
