#include "content/PressLook.h"

#include <algorithm>
#include <cmath>

#include "content/ScreenSounds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace content {

void PressLook::onUpdate() {
  // The button is found by a cast per component: kept, and looked for again only once it is
  // gone (components are only ever added after it, so it stays the first).
  if (!button_) button_ = gameObject().getComponent<sb::Button>();
  sb::Button* button = button_.get();
  auto* layout = gameObject().getComponent<sb::RectLayout>();
  // The button's own plate, or its first child's when the face is a child of its own.
  auto* image = gameObject().getComponent<sb::Image>();
  if (!image && gameObject().childCount() > 0)
    image = gameObject().child(0).getComponent<sb::Image>();
  if (!button || !layout || !image) return;
  const bool held = button->pressed() && button->interactable;
  if (held != held_) {
    held_ = held;
    if (held) {
      if (!moving_) {
        restSize_ = layout->size;
        restPosition_ = layout->position;
      }
      moving_ = true;
      restColor_ = image->color;
      heldColor_ = {restColor_.r * kHeldShade, restColor_.g * kHeldShade, restColor_.b * kHeldShade,
                    restColor_.a};
      image->color = heldColor_;
      if (clicks && ScreenSounds::instance) ScreenSounds::instance->click();
    } else if (image->color == heldColor_) {
      // Whatever the click did to the colour (a switch turned on) stays; only our shade goes.
      image->color = restColor_;
    }
  }
  if (!moving_) return;
  // A stiff, lightly damped spring: it settles in about a fifth of a second and overshoots a
  // little on the way back, the pop.
  const float dt = std::min(time().unscaledDeltaTime, 1.0f / 30.0f);
  const float target = held_ ? kHeldScale : 1.0f;
  speed_ += (900.0f * (target - scale_) - 26.0f * speed_) * dt;
  scale_ += speed_ * dt;
  if (!held_ && std::abs(scale_ - 1.0f) < 0.002f && std::abs(speed_) < 0.05f) {
    scale_ = 1.0f;
    speed_ = 0.0f;
    moving_ = false;
  }
  // About its middle, whichever corner it hangs from.
  layout->size = restSize_ * scale_;
  layout->position = restPosition_ + (restSize_ - layout->size) * (sb::Vec2(0.5f) - layout->pivot);
}

}  // namespace content
