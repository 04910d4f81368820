#include "content/SceneFade.h"

#include <algorithm>

#include "content/SlideIn.h"
#include "content/Style.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace content {

void SceneFade::onUpdate() {
  // Held while the renderer makes what the first drawn frame needs, so that the fade plays
  // whole and smooth once it starts.
  if (const auto* renderer = world().system<sb::Renderer>(); renderer && renderer->preparing())
    return;
  elapsed_ += std::min(time().unscaledDeltaTime, 1.0f / 30.0f);
  auto* veil = gameObject().getComponent<sb::Image>();
  if (veil) veil->color.a = 1.0f - easeOut(elapsed_ / kSeconds);
  if (elapsed_ >= kSeconds) gameObject().setActive(false);
}

void fadeIntoScene(sb::World& world) {
  sb::GameObject& canvas = world.createObject("SceneFadeCanvas");
  canvas.addComponent<sb::Canvas>().sortOrder = 100;  // over every window
  sb::GameObject& veil = world.createObject("SceneFade", &canvas);
  veil.addComponent<sb::RectLayout>().stretch();
  auto& image = veil.addComponent<sb::Image>();
  image.color = {style::kPanel.r, style::kPanel.g, style::kPanel.b, 1.0f};
  image.touchTarget = false;
  veil.addComponent<SceneFade>();
}

}  // namespace content
