#include "content/BannerSlot.h"

#include "content/CarSoundsScene.h"
#include "platform/ui/RectLayout.h"
#include "run/UIScript.h"

namespace content {

void BannerSlot::onUpdate() {
  if (!looked_) {
    looked_ = true;
    // The counter stays up between drifts, shrunk and empty; its figure says whether it shows.
    if (sb::GameObject* score = world().find(drifthud::kDriftScore))
      drift_ = score->getComponent<sb::Text>();
  }
  auto* layout = gameObject().getComponent<sb::RectLayout>();
  if (!layout) return;
  // Only a run in progress shows the drift counter under its score; at game over both have gone.
  const bool running = UIScript::instance && UIScript::instance->inGameScore &&
                       UIScript::instance->inGameScore->gameObject().activeInHierarchy();
  const bool drifting = drift_ && drift_->gameObject().activeInHierarchy() && !drift_->text.empty();
  layout->position.y = running && drifting ? underDrift : underScore;
}

}  // namespace content
