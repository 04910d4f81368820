#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace sb {

class GameObject;
class World;

// A recipe that builds a fresh object tree. `rotation` is the template's own orientation, which
// callers pass to Instantiate when they place a copy the way it was authored.
struct Template {
  std::string name;
  std::function<void(World&, GameObject& root)> build;
  Quat rotation = kIdentity;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace sb
