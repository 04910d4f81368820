#include "autopilot/ScriptedInput.h"

#include "autopilot/PedalFingers.h"
#include "platform/core/World.h"

void ScriptedInput::beginFrame(sb::World& world) {
  while (next_ < script_.events.size() && script_.events[next_].time <= world.time().time + 1e-6) {
    const InputEvent& e = script_.events[next_++];
    if (e.kind == InputEvent::Kind::Tap)
      world.input().queueTap();
    else
      touchPedal(world, e.control, e.kind == InputEvent::Kind::Press);
  }
}
