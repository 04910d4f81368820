#include "autopilot/ScriptedInput.h"

#include "content/HudNames.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasSystem.h"

namespace {

const char* pedalObject(const std::string& control) {
  if (control == "gas") return content::hud::kGasPedal;
  if (control == "brake") return content::hud::kBrakePedal;
  if (control == "left") return content::hud::kLeftPedal;
  return content::hud::kRightPedal;
}

int fingerFor(const std::string& control) {
  // Finger 0 is kept for taps, so a tap never lifts a held pedal.
  if (control == "gas") return 1;
  if (control == "brake") return 2;
  if (control == "left") return 3;
  return 4;
}

}  // namespace

void ScriptedInput::beginFrame(sb::World& world) {
  auto* canvas = world.system<sb::CanvasSystem>();
  while (next_ < script_.events.size() && script_.events[next_].time <= world.time().time + 1e-6) {
    const InputEvent& e = script_.events[next_++];
    if (e.kind == InputEvent::Kind::Tap) {
      world.input().queueTap();
      continue;
    }
    sb::GameObject* pedal = world.find(pedalObject(e.control));
    sb::Vec2 at(-1.0f);
    if (pedal && canvas) at = canvas->rectOf(*pedal).center();
    if (e.kind == InputEvent::Kind::Press)
      world.input().queuePointerDown(fingerFor(e.control), at);
    else
      world.input().queuePointerUp(fingerFor(e.control), at);
  }
}
