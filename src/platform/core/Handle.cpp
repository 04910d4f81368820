/*
 * Hands out slots for objects and takes them back, reusing the one freed last first.
 */
#include "platform/core/Handle.h"

#include <cassert>

namespace sb {

Handle HandleTable::add(Object* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  return Handle{index, slots_[index].generation};
}

void HandleTable::remove(Handle handle) {
  assert(get(handle) != nullptr);
  Slot& slot = slots_[handle.index];
  slot.object = nullptr;
  // Skips 0 when the counter wraps, since a handle with generation 0 reads as null.
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(handle.index);
}

}  // namespace sb
