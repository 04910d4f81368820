#pragma once

#include <cstdint>
#include <vector>

namespace sb {

class Object;

// Generation 0 never names a live object, so a default handle is the null handle.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(Handle, Handle) = default;
  friend bool operator<(Handle a, Handle b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
  }
};

// Maps handles to live objects. A slot's generation moves on when its object goes, so every
// handle that still names the old object resolves to nothing.
class HandleTable {
 public:
  Handle add(Object* object);
  void remove(Handle handle);
  Object* get(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  std::size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace sb
