#include "platform/render/NullRenderer.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasSystem.h"

namespace sb {

void NullRenderer::render(World& world) {
  gatherScene(world, view_);
  stats_ = {};
  stats_.meshesDrawn = static_cast<int>(view_.items.size());
}

void NullRenderer::present(World& world) {
  if (const auto* canvas = world.system<CanvasSystem>())
    stats_.uiItemsDrawn = static_cast<int>(canvas->drawList().size());
}

}  // namespace sb
