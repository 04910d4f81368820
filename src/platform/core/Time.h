#pragma once

#include <cstdint>

namespace sb {

struct Time {
  static constexpr float kFixedStep = 0.02f;
  static constexpr float kMaxFrame = 0.25f;
  static constexpr int kMaxStepsPerFrame = 5;

  float deltaTime = 0.0f;          // scaled; the step length inside a physics step
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;               // scaled time since the world began
  double unscaledTime = 0.0;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
  float interpolation = 0.0f;      // fraction of a step the accumulator holds, for drawing
};

}  // namespace sb
