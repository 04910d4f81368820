/*
 * Mirrors the advert service onto the panel late each frame. An empty placement name means no
 * advert is running; the panel is then hidden and its contents stay as they were. Skip only
 * forwards the request to the service.
 */
#include "economy/HouseAdvert.h"

#include <cmath>
#include <string>

#include "economy/AddManager.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/core/World.h"
#include "platform/ui/RectLayout.h"

void HouseAdvert::onCreate() { adverts_ = world().system<sb::LocalAdvertService>(); }

void HouseAdvert::Skip() {
  if (adverts_) adverts_->skip();
}

void HouseAdvert::onLateUpdate() {
  const bool mine = bridge && bridge == AddManager::instance;
  const bool running = mine && adverts_ && !adverts_->showing().empty();
  if (panel) panel->setActive(running);
  if (!running) return;
  const std::string& placement = adverts_->showing();
  const float left = adverts_->secondsLeft();
  const float length = adverts_->settings().lengthSeconds;
  const bool skippable = placement == AddManager::kVideo;
  // Rounded up, so 0.2 seconds left still shows 1.
  if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (reward)
    reward->text =
        skippable ? "The coins are yours, watched or skipped" : "Watch to the end for your reward";
  // With 5 of 20 seconds left the bar is 0.75 of progressWidth; a zero length counts as full.
  if (progress)
    if (auto* layout = progress->getComponent<sb::RectLayout>())
      layout->size.x = progressWidth * (length > 0.0f ? 1.0f - left / length : 1.0f);
  if (skipButton) skipButton->setActive(adverts_->canSkip());
}
