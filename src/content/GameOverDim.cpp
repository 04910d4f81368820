/*
 * Fades the veil in while the panel shows, and hides and rewinds it otherwise.
 */
#include "content/GameOverDim.h"

#include <algorithm>

#include "content/SlideIn.h"
#include "platform/ui/Image.h"

namespace content {

void GameOverDim::onUpdate() {
  if (!veil) return;
  const bool over = panel && panel->activeInHierarchy();
  if (!over) {
    since_ = 0.0f;
    if (veil->activeSelf()) veil->setActive(false);
    return;
  }
  if (!veil->activeSelf()) veil->setActive(true);
  // Unscaled, so a stopped time scale does not hold the fade; capped, so one slow frame cannot
  // skip it.
  since_ += std::min(time().unscaledDeltaTime, 1.0f / 30.0f);
  if (auto* image = veil->getComponent<sb::Image>())
    image->color.a = kDarkest * easeOut(since_ / kSeconds);
}

}  // namespace content
