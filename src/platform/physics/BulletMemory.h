#pragma once

#include <cstddef>

namespace sb::physics {

// Bullet takes and frees small blocks all through a run: broadphase proxies and tree nodes as
// shapes enter, leave and move, collision algorithms' child arrays as the car meets each piece.
// Its allocator hook gets them from free lists by size class here instead of the heap, so a
// block freed is the next one handed out and a run in its steady state takes nothing new.
// Blocks are never handed back to the heap; the lists hold at most what Bullet once held at
// the same time. Installed when the program starts, before Bullet allocates anything.
struct BulletMemoryCounts {
  long long requests = 0;  // blocks Bullet asked for
  long long fresh = 0;     // of those, taken from the heap (operator new)
};
BulletMemoryCounts bulletMemoryCounts();

// Makes room for `count` of Bullet's objects of `size` bytes at once (blocks taken from the heap
// now, for a loading moment), counting those already made.
void reserveBulletBlocks(std::size_t size, long long count);
// Tops up the free list of every size class up to `largest` bytes to `spare` blocks: room for
// what Bullet takes as the car first meets a piece (a compound's child algorithms, contact
// manifold arrays), whose peak a load cannot count.
void keepSpareBulletBlocks(std::size_t largest, long long spare);
// The same for objects of type T, as Bullet's aligned allocation asks for them.
template <class T>
void reserveBulletObjects(long long count) {
  reserveBulletBlocks(sizeof(T) + sizeof(void*) + 15, count);
}

// Makes sure the hook is in (it is, from the program's start, wherever the physics layer is
// linked in).
void useBulletMemory();

}  // namespace sb::physics
