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

// The file name of the shared object `address` lies in, or null; `symbol` gets the name of the
// function there where the object exports one.
inline const char* objectOf(void* address, const char** symbol = nullptr) {
  Dl_info info;
  if (!dladdr(address, &info) || !info.dli_fname) return nullptr;
  if (symbol) *symbol = info.dli_sname;
  const char* file = std::strrchr(info.dli_fname, '/');
  return file ? file + 1 : info.dli_fname;
}

inline bool inDriver(const char* file) {
  for (const char* driver : {"libLLVM", "_dri.so", "libgallium", "libGLX", "libEGL", "libGLES"})
    if (std::strstr(file, driver)) return true;
  return false;
}

// The standard library's out-of-line code: libstdc++ itself, or a std:: template compiled into
// this program.
inline bool inStandardLibrary(const char* file, const char* symbol) {
  if (std::strstr(file, "libstdc++")) return true;
  return symbol && (std::strncmp(symbol, "_ZNSt", 5) == 0 ||
                    std::strncmp(symbol, "_ZNKSt", 6) == 0 || std::strncmp(symbol, "_ZSt", 4) == 0);
}

// A string's growth or a tree's insert is made by the standard library for whoever called it,
// the driver too: for a caller there, the first caller past the standard library's frames says.
inline bool fromDriver(void* caller) {
  const char* symbol = nullptr;
  const char* file = objectOf(caller, &symbol);
  if (!file) return false;
  if (inDriver(file)) return true;
  if (!inStandardLibrary(file, symbol)) return false;
  void* callers[32];
  const int n = backtrace(callers, 32);
  int i = 0;
  while (i < n && callers[i] != caller) ++i;
  for (++i; i < n; ++i) {
    const char* up = objectOf(callers[i], &symbol);
    if (up && !inStandardLibrary(up, symbol)) return inDriver(up);
  }
  return false;
}

// Each replaced operator passes its own caller: an array new must not be taken for a call from
// the plain one.
inline void* counted(std::size_t size, void* caller) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (fromDriver(caller)) driverAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace benchalloc

// The replaced operators pair malloc with free themselves, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  return benchalloc::counted(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size) {
  return benchalloc::counted(size, __builtin_return_address(0));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
