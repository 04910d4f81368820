#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Key.h"

namespace sb {

// Lets keys and controller buttons press the widget on this object as a finger would, so the
// desktop drives the same pedal handlers as the touch screen.
class KeyBinding : public Component {
 public:
  using ListKind = KeyBinding;
  KeyBinding() = default;
  KeyBinding(std::initializer_list<Key> k) : keys(k) {}
  std::vector<Key> keys;
};

}  // namespace sb
