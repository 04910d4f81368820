#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace content {

// A screen's entrance instead of a cut: each time its object appears it slides in from `from`
// (reference pixels) to its place and its plate fades up, eased out over `seconds` on the
// unscaled clock (a paused game's panels move too). Not for objects whose own animation moves
// them.
class SlideIn : public sb::Component {
 public:
  sb::Vec2 from{0.0f, 60.0f};
  float seconds = 0.25f;

 protected:
  void onUpdate() override;

 private:
  std::uint64_t lastFrame_ = 0;
  float elapsed_ = 0.0f;
  float plateAlpha_ = 1.0f;
  bool sliding_ = false;
};

// 0 to 1 with a gentle landing: the shape of every entrance.
float easeOut(float t);

}  // namespace content
