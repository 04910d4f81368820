#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace sb::physics {

namespace {

// Each block starts with its size class; Bullet aligns what it is given itself.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 16;
constexpr std::uint32_t kClasses = 19;  // 16 B .. 4 MB: a world's pools of algorithms are kept too
constexpr std::uint32_t kDirect = kClasses;

struct FreeBlock {
  FreeBlock* next;
};

struct Memory {
  std::mutex mutex;
  FreeBlock* free[kClasses] = {};
  long long made[kClasses] = {};
  long long spare[kClasses] = {};  // blocks waiting in each free list
  BulletMemoryCounts counts;
};

// Never destroyed: Bullet objects of static lifetime may free blocks after main.
Memory& memory() {
  static Memory* m = new Memory;
  return *m;
}

std::uint32_t classOf(std::size_t size) {
  std::uint32_t k = 0;
  while (k < kClasses && (kSmallest << k) < size) ++k;
  return k;
}

// A block from the heap; counted as made when it belongs to a class.
void* fresh(std::uint32_t k, std::size_t size) {
  auto* raw =
      static_cast<unsigned char*>(::operator new(kHeader + (k < kClasses ? kSmallest << k : size)));
  *reinterpret_cast<std::uint32_t*>(raw) = k;
  if (k < kClasses) {
    std::lock_guard<std::mutex> lock(memory().mutex);
    ++memory().made[k];
  }
  return raw + kHeader;
}

void* take(std::size_t size) {
  const std::uint32_t k = classOf(size);
  Memory& m = memory();
  {
    std::lock_guard<std::mutex> lock(m.mutex);
    ++m.counts.requests;
    if (k < kClasses && m.free[k]) {
      FreeBlock* block = m.free[k];
      m.free[k] = block->next;
      --m.spare[k];
      return block;
    }
    ++m.counts.fresh;
  }
  return fresh(k, size);
}

void giveBack(void* p) {
  if (!p) return;
  unsigned char* raw = static_cast<unsigned char*>(p) - kHeader;
  const std::uint32_t k = *reinterpret_cast<std::uint32_t*>(raw);
  if (k == kDirect) {
    ::operator delete(raw);
    return;
  }
  Memory& m = memory();
  std::lock_guard<std::mutex> lock(m.mutex);
  auto* block = static_cast<FreeBlock*>(p);
  block->next = m.free[k];
  m.free[k] = block;
  ++m.spare[k];
}

bool install() {
  memory();
  btAlignedAllocSetCustom(&take, &giveBack);
  return true;
}

const bool installed = install();

}  // namespace

void reserveBulletBlocks(std::size_t size, long long count) {
  const std::uint32_t k = classOf(size);
  if (k >= kClasses) return;
  Memory& m = memory();
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m.mutex);
      if (m.made[k] >= count) return;
    }
    giveBack(fresh(k, size));
  }
}

void keepSpareBulletBlocks(std::size_t largest, long long spare) {
  Memory& m = memory();
  for (std::uint32_t k = 0; k <= classOf(largest) && k < kClasses; ++k)
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(m.mutex);
        if (m.spare[k] >= spare) break;
      }
      giveBack(fresh(k, kSmallest << k));
    }
}

BulletMemoryCounts bulletMemoryCounts() {
  Memory& m = memory();
  std::lock_guard<std::mutex> lock(m.mutex);
  return m.counts;
}

void useBulletMemory() { (void)installed; }

}  // namespace sb::physics
