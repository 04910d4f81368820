/*
 * Puts one button on the start screen that starts the daily road, or shows that road's date as its
 * caption when the world already has one.
 */
#include "content/DailyButton.h"

#include <cstdio>
#include <string>

#include "content/Widgets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "run/DailyRoad.h"

namespace content {

inline constexpr const char* kDailyButton = "DailyButton";
inline constexpr sb::Vec4 kBlue{0.2f, 0.45f, 0.9f, 0.95f};

void buildDailyButton(sb::World& world, sb::GameObject& startScreen) {
  // Its own canvas, so that it goes with the start screen it sits on.
  sb::GameObject& layer = world.createObject("DailyButtonCanvas", &startScreen);
  layer.addComponent<sb::Canvas>().sortOrder = 5;
  std::string caption = "DAILY ROAD";
  if (const DailyRoad* daily = DailyRoad::of(world)) {
    char day[32];
    std::snprintf(day, sizeof day, "DAILY %04d-%02d-%02d", daily->date.year, daily->date.month,
                  daily->date.day);
    caption = day;
  }
  sb::World* w = &world;
  const widgets::ButtonSetup look{kDailyButton,    caption, {1.0f, 1.0f}, {-24.0f, -24.0f},
                                  {250.0f, 72.0f}, kBlue,   24.0f,        {}};
  sb::GameObject& button = widgets::button(world, layer, look, {}, {}, [w] {
    // Looked up again at press time, so on a daily road the press does nothing.
    if (!DailyRoad::of(*w)) DailyRoad::start(*w);
  });
  // With the pivot in the button's own lower right corner, the -24 offsets become margins from the
  // screen's edges.
  button.getComponent<sb::RectLayout>()->pivot = {1.0f, 1.0f};
}

}  // namespace content
