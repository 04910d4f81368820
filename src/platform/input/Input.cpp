#include "platform/input/Input.h"

#include <algorithm>

namespace sb {

float Input::axis(std::string_view name) const {
  for (const Axis& a : axes_)
    if (a.name == name) return a.value;
  return 0.0f;
}

void Input::setAxis(std::string_view name, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  for (Axis& a : axes_)
    if (a.name == name) {
      a.value = value;
      return;
    }
  axes_.push_back({std::string(name), value});
}

void Input::beginFrame() {
  tapped_ = queuedTap_;
  queuedTap_ = false;
}

}  // namespace sb
