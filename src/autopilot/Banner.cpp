/*
 * Draws one centred line sized from the screen's height: on a screen 1000 high, its band runs from
 * 200 to 300 with font size 70.
 */
#include "autopilot/Banner.h"

#include "platform/ui/Gui.h"

void drawBanner(sb::World& world, std::string_view text) {
  const sb::Vec2 screen = sb::gui::screenSize(world);
  sb::GuiStyle style;
  style.alignment = sb::Anchor::MiddleCenter;
  style.fontSize = static_cast<int>(screen.y * 0.07f);
  style.color = {1.0f, 0.85f, 0.2f, 1.0f};
  sb::gui::label(world, {{0.0f, screen.y * 0.2f}, {screen.x, screen.y * 0.1f}}, text, style);
}
