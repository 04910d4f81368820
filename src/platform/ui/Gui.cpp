/*
 * Passes immediate-mode requests to the world's CanvasSystem; labels must come after its render,
 * which empties the draw list.
 */
#include "platform/ui/Gui.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasSystem.h"

namespace sb::gui {

void label(World& world, const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (auto* canvas = world.system<CanvasSystem>()) canvas->addLabel(rect, text, style);
}

Vec2 screenSize(const World& world) {
  const auto* canvas = world.system<CanvasSystem>();
  // The fallback equals the size CanvasSystem itself starts with.
  return canvas ? canvas->screenSize() : Vec2(1280.0f, 720.0f);
}

}  // namespace sb::gui
