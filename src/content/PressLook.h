#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace content {

// Makes a button answer the finger: darker and a little smaller while it is held, a small pop
// past its size as it is let go, and a click (unless `clicks` is off, as for the pedals, which a
// driver presses all the time). The shaded plate is the object's image, or its first child's.
// Runs on the unscaled clock, so buttons answer on a paused game.
class PressLook : public sb::Component {
 public:
  bool clicks = true;
  static constexpr float kHeldScale = 0.9f;
  static constexpr float kHeldShade = 0.72f;

 protected:
  void onUpdate() override;

 private:
  sb::Ref<sb::Button> button_;
  bool held_ = false;
  bool moving_ = false;
  float scale_ = 1.0f;
  float speed_ = 0.0f;
  sb::Vec2 restSize_{0.0f};
  sb::Vec2 restPosition_{0.0f};
  sb::Vec4 restColor_{1.0f};
  sb::Vec4 heldColor_{1.0f};
};

}  // namespace content
