#pragma once

#include "platform/input/Input.h"

namespace sb {

// A component that hears presses on its object's touch target. The canvas sends a press to the
// first object with a listener, from the touched widget up through its parents, and sends the
// release to the same object when the finger lifts or slides off it.
class PointerListener {
 public:
  virtual ~PointerListener() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&, bool inside) { (void)inside; }
};

}  // namespace sb
