#pragma once

// A world whose engine systems draw for real, on SDL's offscreen driver (ctest sets it) through
// Mesa's GLES, keeping each frame's pixels for the test to read.
//
//   std::string why;
//   sb::GlRenderer* renderer = sbtest::installDrawnEngine(world, 640, 360, why);
//   if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;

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

}  // namespace sbtest
