/*
 * Drives a timed message from one age clock: showing a text resets the age, and each update turns
 * that age into a shake offset and one shared opacity until the object switches itself off.
 */
#include "content/Notice.h"

#include <algorithm>
#include <cmath>

#include "content/SlideIn.h"
#include "content/Style.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

void Notice::show(std::string_view text) {
  if (auto* line = gameObject().getComponent<sb::Text>()) line->text.assign(text);
  age_ = 0.0f;
  gameObject().setActive(true);
}

void Notice::onUpdate() {
  // Real time, stepped by at most 1/30 s, so a long frame cannot swallow the message.
  age_ += std::min(time().unscaledDeltaTime, 1.0f / 30.0f);
  if (age_ >= kShown) {
    gameObject().setActive(false);
    return;
  }
  // At age 1.45 the fade out gives (1.6 - 1.45) / 0.3 = 0.5.
  const float in = easeOut(age_ / 0.15f), out = std::clamp((kShown - age_) / 0.3f, 0.0f, 1.0f);
  const float alpha = std::min(in, out);
  // A head shake that dies away in its first third of a second.
  const float shake = 10.0f * std::sin(age_ * 55.0f) * std::max(0.0f, 1.0f - age_ / 0.35f);
  transform().setLocalPosition(sb::Vec3(shake, 0.0f, 0.0f));
  if (auto* plate = gameObject().getComponent<sb::Image>())
    plate->color.a = style::kPanel.a * alpha;
  if (auto* line = gameObject().getComponent<sb::Text>()) line->color.a = alpha;
}

}  // namespace content
