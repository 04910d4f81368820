/*
 * Gives scene objects and components a common identity, their world, handle and destroying flag,
 * which World alone can write.
 */
#pragma once

#include <memory>

#include "platform/core/Handle.h"

namespace sb {

class World;

std::shared_ptr<const HandleTable> handleTableOf(const World& world);

// Anything a handle can name: scene objects and components.
class Object {
 public:
  Object() = default;
  // A copy would carry the same handle as its source, though a handle names one object.
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  Handle handle() const { return handle_; }
  World& world() const { return *world_; }
  bool isDestroying() const { return destroying_; }

 private:
  friend class World;
  World* world_ = nullptr;
  Handle handle_;
  bool destroying_ = false;
};

}  // namespace sb
