/*
 * Pins a small red disc with a count label, empty at first, to a button's upper right corner, and
 * gives both to the Alerts component it adds to that button.
 */
#include "content/SpinBadge.h"

#include "content/Widgets.h"
#include "extras/Alerts.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprites.h"

namespace content {

Alerts& buildSpinBadge(sb::World& world, sb::GameObject& button) {
  // Made on the first call and shared by every badge built later.
  static const auto disc = sb::circleSprite(64);
  sb::GameObject& badge =
      widgets::at(world, "SpinBadge", button, {1.0f, 0.0f}, {14, -14}, {44, 44});
  auto& plate = badge.addComponent<sb::Image>();
  plate.sprite = disc;
  plate.color = {1.0f, 0.3f, 0.3f, 1.0f};  // #FF4D4D
  plate.touchTarget = false;
  sb::GameObject& count = world.createObject("SpinCount", &badge);
  count.addComponent<sb::RectLayout>().stretch();
  widgets::label(count, "", 26.0f);
  // On the button, so it still runs when it hides the badge.
  auto& alerts = button.addComponent<Alerts>();
  alerts.Alert = badge;
  alerts.AlertText = count;
  return alerts;
}

}  // namespace content
