#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// On every road piece: the car leaving the piece's volume scores a point, grows the road by one
// step and applies the score thresholds (lighting, achievements, level). The piece goes 5 s
// later, but never from under a car: a car that came back onto it keeps it until it leaves.
// A piece that goes is given back to its pool, for the spawner to lay again.
class TriggerChecker : public sb::Component {
 public:
  void FallDown();
  // Removes the piece unless a car is on it; then the car's leaving removes it.
  void RemovePiece();

  const sb::Operations& operations() const override;

  // Where a platform total falls in the 500-platform day and night cycle (1..500).
  static std::int32_t cyclePosition(std::int32_t total);
  // The lighting change a cycle position calls for, given the two lighting modes now.
  enum class LightSwitch { None, ToNight, ToMorning };
  static LightSwitch lightSwitchAt(std::int32_t position, bool morningMode, bool nightMode);

 protected:
  void onCreate() override;
  void onReuse() override;
  void onTriggerEnter(sb::GameObject& other) override;
  void onTriggerExit(sb::GameObject& other) override;

 private:
  std::vector<sb::Ref<sb::GameObject>> carsOn_;
  bool removalDue_ = false;
  std::int32_t score = 0;
  std::int32_t temp = 0;
};
