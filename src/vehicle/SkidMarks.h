#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/physics/WheelCollider.h"

// Lays dark strips on the road under each of the car's tyres while it slides, and a puff of
// smoke from each sliding rear tyre; both fade by themselves. The car's wheel colliders are its
// second child's children, back right, back left, front right, front left.
class SkidMarks : public sb::Component {
 public:
  // A strip ends and the next begins this far along.
  static constexpr float kStripLength = 0.45f;
  static constexpr float kSmokeInterval = 0.04f;  // seconds between a tyre's puffs
  static constexpr int kGapSteps = 15;

 protected:
  void onFixedUpdate() override;

 private:
  struct Track {
    sb::Ref<sb::WheelCollider> wheel;
    sb::Vec3 last{0.0f};
    bool laying = false;
    float smoke = 0.0f;
    int gap = 0;  // steps since the tyre last slid
  };
  std::array<Track, 4> tracks_;
  bool found_ = false;
  std::uint32_t puffs_ = 0;
};
