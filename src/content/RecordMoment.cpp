/*
 * Watches the game-over panel and stages the end of a run in two beats: on the panel's first
 * visible frame it settles whether the score is a record, and after a delay it plays the verdict
 * and starts the ribbon. The flags are never reset here, so one component serves one run.
 */
#include "content/RecordMoment.h"

#include <algorithm>
#include <cmath>

#include "content/ScreenSounds.h"
#include "content/Style.h"
#include "economy/PersistentKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "run/BallController.h"
#include "run/ScoreManager.h"

namespace content {
namespace {

// Past 1 and back: a pop.
float easeOutBack(float t) {
  // Clamped, so the ribbon stays at full size afterwards. Halfway, u = -0.5 gives 1 - 0.4 + 0.55 =
  // 1.15, the overshoot.
  t = std::clamp(t, 0.0f, 1.0f);
  const float c = 2.2f, u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

}  // namespace

void RecordMoment::onStart() {
  // Read before the run can store a new one.
  bestBefore_ = store().getInt(keys::highScore);
  if (ribbon) {
    // Kept because the pop overwrites the layout's size every frame.
    if (auto* layout = ribbon->getComponent<sb::RectLayout>()) ribbonSize_ = layout->size;
    ribbon->setActive(false);
  }
}

void RecordMoment::onUpdate() {
  if (!panel || !panel->activeInHierarchy()) return;
  if (!seen_) {
    seen_ = true;
    const int score = ScoreManager::instance ? ScoreManager::instance->score : 0;
    // Equalling the old best is no record.
    record_ = score > bestBefore_ && score > 0;
    if (BallController::instance && BallController::instance->GameOver && ScreenSounds::instance)
      ScreenSounds::instance->fall();
  }
  since_ += std::min(time().unscaledDeltaTime, 1.0f / 30.0f);
  if (!announced_ && since_ >= kVerdictDelay) {
    announced_ = true;
    if (ScreenSounds::instance) {
      if (record_)
        ScreenSounds::instance->newRecord();
      else
        ScreenSounds::instance->gameOver();
    }
    if (record_ && ribbon) ribbon->setActive(true);
  }
  if (!record_ || !ribbon || !announced_) return;
  const float t = since_ - kVerdictDelay;
  if (auto* layout = ribbon->getComponent<sb::RectLayout>())
    layout->size = ribbonSize_ * std::max(0.0f, easeOutBack(t / 0.4f));
  // The gold breathes towards white, so the eye keeps coming back to it.
  if (auto* plate = ribbon->getComponent<sb::Image>()) {
    const float glow = 0.5f + 0.5f * std::sin(t * 5.0f);
    // At most 35% of the way to white.
    plate->color = style::kGold + (style::kWhite - style::kGold) * (0.35f * glow);
    plate->color.a = 1.0f;
  }
}

}  // namespace content
