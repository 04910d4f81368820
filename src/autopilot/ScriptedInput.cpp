#include "autopilot/ScriptedInput.h"

#include "autopilot/PedalFingers.h"
#include "platform/core/World.h"

void ScriptedInput::beginFrame(sb::World& world) {
  // A click lifts its finger a frame after it went down, as a quick press does.
  for (const std::string& button : clicking_) touchButton(world, button, false);
  clicking_.clear();
  for (sb::Key key : keying_) world.input().queueKey(key, false);
  keying_.clear();
  // Unscaled: the tutorial holds game time still until a pedal is pressed, and a script must be
  // able to press it.
  while (next_ < script_.events.size() &&
         script_.events[next_].time <= world.time().unscaledTime + 1e-6) {
    const InputEvent& e = script_.events[next_++];
    switch (e.kind) {
      case InputEvent::Kind::Tap:
        world.input().queueTap();
        break;
      case InputEvent::Kind::Press:
      case InputEvent::Kind::Release:
        touchPedal(world, e.control, e.kind == InputEvent::Kind::Press);
        break;
      case InputEvent::Kind::Click:
        touchButton(world, e.control, true);
        clicking_.push_back(e.control);
        break;
      case InputEvent::Kind::Key: {
        sb::Key key;
        if (!keyNamed(e.control, key)) break;
        world.input().queueKey(key, true);
        keying_.push_back(key);
        break;
      }
    }
  }
}
