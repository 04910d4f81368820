#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// On every road piece: the car leaving the piece's volume scores a point, grows the road by one
// step and applies the score thresholds (lighting, achievements, level).
class TriggerChecker : public sb::Component {
 public:
  void FallDown();

  // Where a platform total falls in the 500-platform day and night cycle (1..500).
  static std::int32_t cyclePosition(std::int32_t total);
  // The lighting change a cycle position calls for, given the two lighting modes now.
  enum class LightSwitch { None, ToNight, ToMorning };
  static LightSwitch lightSwitchAt(std::int32_t position, bool morningMode, bool nightMode);

 protected:
  void onTriggerExit(sb::GameObject& other) override;

 private:
  std::int32_t score = 0;
  std::int32_t temp = 0;
};
