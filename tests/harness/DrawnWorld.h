#pragma once

// A world whose engine systems draw for real, on SDL's offscreen driver (ctest sets it) through
// Mesa's GLES, keeping each frame's pixels for the test to read.
//
//   std::string why;
//   sb::GlRenderer* renderer = sbtest::installDrawnEngine(world, 640, 360, why);
//   if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
//
// `addDrawnRenderer` is the same for a world built by hand with only the systems a test needs.

#include <stdexcept>
#include <string>

#include "platform/app/EngineSystems.h"
#include "platform/core/World.h"
#include "platform/render/GlRenderer.h"

namespace sbtest {

// Null, with `why` said, where this machine cannot make a GLES context.
inline sb::GlRenderer* installDrawnEngine(sb::World& world, int width, int height,
                                          std::string& why) {
  try {
    sb::installEngineSystems(world, sb::EngineConfig{false, width, height, true});
  } catch (const std::runtime_error& e) {
    why = e.what();
    return nullptr;
  }
  auto* renderer = world.system<sb::GlRenderer>();
  if (!renderer) throw std::logic_error("a drawn engine came without its GL renderer");
  renderer->keepFrames(true);
  return renderer;
}

// The GL renderer alone, keeping its frames; null, with `why` said, where no GLES context can be
// made.
inline sb::GlRenderer* addDrawnRenderer(sb::World& world, int width, int height, std::string& why) {
  try {
    sb::GlRenderer& renderer =
        world.addSystem<sb::GlRenderer>(sb::WindowConfig{width, height, "test", true});
    renderer.keepFrames(true);
    return &renderer;
  } catch (const std::runtime_error& e) {
    why = e.what();
    return nullptr;
  }
}

}  // namespace sbtest
