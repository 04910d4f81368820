/*
 * Shows one car at the start, points the camera, score, wheel and light components at it, and from
 * then on passes pedal presses to that car's controller. The handlers look the car up at each
 * press, so they follow the tutorial's switch to car 0.
 */
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Component.h"

class SimpleCarController;

// Chooses which of the 21 car objects is driven and carries the pedals' handlers.
class CarSelect : public sb::Component {
 public:
  static constexpr int kCarCount = 21;
  static sb::Ref<CarSelect> instance;

  std::int32_t selected_car = 0;
  std::array<sb::Ref<sb::GameObject>, kCarCount> CarArray{};

  void GasPressed();
  void GasReleased();
  void HandBrakePressed();
  void HandBrakeReleased();
  void LeftPressed();
  void LeftReleased();
  void RightPressed();
  void RightReleased();
  void TutorialMode();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  SimpleCarController* shownCar() const;
  void pointWheelsAt(sb::GameObject& car);
  void pointLightsAt(sb::GameObject& car);
  // Keeps an index within 0 to 20: 25 becomes 20.
  static int clampIndex(int index);
};
