#include "content/BannerSlot.h"

#include "content/CarSoundsScene.h"
#include "platform/ui/RectLayout.h"
#include "run/UIScript.h"

namespace content {

void BannerSlot::onUpdate() {
  if (!looked_) {
    looked_ = true;
    if (sb::GameObject* panel = world().find(drifthud::kDriftPanel)) drift_ = panel;
  }
  auto* layout = gameObject().getComponent<sb::RectLayout>();
  if (!layout) return;
  // Only a run in progress shows the drift counter under its score; at game over both have gone.
  const bool running = UIScript::instance && UIScript::instance->inGameScore &&
                       UIScript::instance->inGameScore->gameObject().activeInHierarchy();
  layout->position.y = running && drift_ && drift_->activeInHierarchy() ? underDrift : underScore;
}

}  // namespace content
