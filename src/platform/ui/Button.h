#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/PointerListener.h"

namespace sb {

// Calls back when pressed and released; a release over the button is also a click. Put it on an
// object with an Image: the image is what the finger hits.
class Button : public Component, public PointerListener {
 public:
  std::function<void()> onPress;
  std::function<void()> onRelease;
  std::function<void()> onClick;
  bool interactable = true;

  bool pressed() const { return pressCount_ > 0; }

  void onPointerDown(const PointerEvent&) override {
    if (!interactable) return;
    ++pressCount_;
    if (onPress) onPress();
  }
  void onPointerUp(const PointerEvent&, bool inside) override {
    if (pressCount_ == 0) return;
    --pressCount_;
    if (onRelease) onRelease();
    if (inside && interactable && onClick) onClick();
  }

 private:
  int pressCount_ = 0;  // a finger and a key may hold it at once
};

}  // namespace sb
