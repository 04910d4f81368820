#pragma once

#include "platform/core/World.h"

namespace sb {

struct EngineConfig {
  bool headless = true;  // null renderer and virtual sound; no window, no sound card
};

// Adds the engine's systems (physics, animation, sound, drawing) to a world, in frame order.
// The program and the test harness both call this, so tests run the same engine the game does.
void installEngineSystems(World& world, const EngineConfig& config);

}  // namespace sb
