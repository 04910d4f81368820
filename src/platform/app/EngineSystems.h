#pragma once

#include "platform/ads/LocalAdvertService.h"
#include "platform/core/World.h"

namespace sb {

struct EngineConfig {
  bool headless = true;  // null renderer and virtual sound; no window, no sound card
  int windowWidth = 1280;  // the window's size, or the null renderer's screen when headless
  int windowHeight = 720;
  bool hiddenWindow = false;
  LocalAdvertSettings adverts;
};

// Adds the engine's systems (physics, animation, sound, drawing) to a world, in frame order.
// The program and the test harness both call this, so tests run the same engine the game does.
void installEngineSystems(World& world, const EngineConfig& config);

}  // namespace sb
