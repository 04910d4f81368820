/*
 * Smooths the unscaled frame time on each update and, while shown, draws it in onGui with text,
 * rectangle and style from the static helpers. The shown flag is set at start from the world or
 * the store; setShown changes the flag and the store together, so the choice holds for later
 * scenes.
 */
#include "extras/FrameRate.h"

#include <cmath>
#include <cstdio>

#include "economy/PersistentKeys.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Gui.h"

namespace {
// printf rounds halves to even; the overlay rounds them away from zero.
double roundedTo(double value, double step) { return std::round(value / step) * step; }
}  // namespace

std::string FrameRate::overlayText(float dt) {
  if (dt <= 0.0f) return {};
  char text[64];
  // Both numbers are rounded before printf sees them: 0.0167 s gives 16.7 ms, and 59.88 becomes 60
  // fps.
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", roundedTo(dt * 1000.0, 0.1),
                std::round(1.0 / dt));
  return text;
}

sb::Rect FrameRate::overlayRect(sb::Vec2 screen) {
  const int w = static_cast<int>(screen.x);
  const int h = static_cast<int>(screen.y);
  return {{0.0f, 0.0f}, {static_cast<float>(w), static_cast<float>(h * 2 / 100)}};
}

sb::GuiStyle FrameRate::overlayStyle(sb::Vec2 screen) {
  sb::GuiStyle style;
  style.alignment = sb::Anchor::UpperLeft;
  style.fontSize = static_cast<int>(screen.y) * 2 / 10;
  style.color = {0.0f, 0.0f, 0.5f, 1.0f};
  return style;
}

// Either source is enough, so a stored 0 does not hide the overlay when the world has
// ShowFrameRate.
bool FrameRate::startsShown(const sb::World& world) {
  return world.system<ShowFrameRate>() != nullptr || world.store().getInt(keys::fps) == 1;
}

void FrameRate::onStart() { shown_ = startsShown(world()); }

void FrameRate::setShown(bool shown) {
  shown_ = shown;
  store().setInt(keys::fps, shown ? 1 : 0);
}

// Real time, so the overlay keeps measuring while the game stands frozen.
void FrameRate::onUpdate() { deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f; }

void FrameRate::onGui() {
  // The smoothed time starts at 0 and closes a tenth of the gap each update: steady 16 ms frames
  // first read 1.6 ms and need some forty updates to settle.
  if (!shown_ || deltaTime <= 0.0f) return;
  const sb::Vec2 screen = sb::gui::screenSize(world());
  sb::gui::label(world(), overlayRect(screen), overlayText(deltaTime), overlayStyle(screen));
}
