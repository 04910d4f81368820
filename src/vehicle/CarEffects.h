#pragma once

#include "platform/core/Component.h"

// The car's answers to the road that are not its tyres': cyan streaks behind it while a nitro
// boost lasts, dust and a small shake of the camera when it lands from a jump, and a pale trail
// as it falls into the void.
class CarEffects : public sb::Component {
 public:
  static constexpr float kLandingAfter = 0.35f;  // seconds in the air that make a landing
  static constexpr float kFallingAfter = 0.8f;   // and a fall, while dropping fast
  static constexpr float kStreakInterval = 0.02f;

  // A nitro pad's boost, for `seconds`.
  void boost(float seconds) { boostLeft = seconds; }
  float boostLeft = 0.0f;
  float airborne = 0.0f;  // seconds with no wheel on the ground

 protected:
  void onFixedUpdate() override;

 private:
  float streak_ = 0.0f;
  std::uint32_t seed_ = 0;
};
