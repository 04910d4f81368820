#include "content/SlideIn.h"

#include <algorithm>

#include "platform/ui/Image.h"

namespace content {

float easeOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

void SlideIn::onUpdate() {
  auto* plate = gameObject().getComponent<sb::Image>();
  // Updates stop while the object is hidden, so a gap in the frames is a new appearance.
  const std::uint64_t frame = time().frameCount;
  if (lastFrame_ == 0 || frame > lastFrame_ + 1) {
    if (sliding_ && plate) plate->color.a = plateAlpha_;  // hidden mid-slide: start from rest
    sliding_ = true;
    elapsed_ = 0.0f;
    if (plate) plateAlpha_ = plate->color.a;
  }
  lastFrame_ = frame;
  if (!sliding_) return;
  elapsed_ += std::min(time().unscaledDeltaTime, 1.0f / 30.0f);
  const float k = easeOut(elapsed_ / seconds);
  const sb::Vec2 offset = from * (1.0f - k);
  transform().setLocalPosition(sb::Vec3(offset.x, offset.y, 0.0f));
  if (plate) plate->color.a = plateAlpha_ * k;
  if (k >= 1.0f) sliding_ = false;
}

}  // namespace content
