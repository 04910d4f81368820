#pragma once

#include <array>
#include <cmath>
#include <ostream>

#include "harness/TestWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/SimpleCarController.h"

namespace sbtest {

// A car body held in the air with four bare wheel mounts at one height, so that only the
// controller moves them and its speed reads what a test writes.
struct MountRig {
  sbtest::TestWorld t{1, 0.02f};
  SimpleCarController* c = nullptr;
  explicit MountRig(float mountHeight = 0.3f) {
    auto& car = t.world.createObject("Car");
    car.addComponent<sb::RigidBody>().setUseGravity(false);
    auto mount = [&](const char* name, float x, float z) {
      auto& w = t.world.createObject(name, &car);
      w.transform().setLocalPosition({x, mountHeight, z});
      return sb::Ref<sb::WheelCollider>(w.addComponent<sb::WheelCollider>());
    };
    auto rearPassenger = mount("BackRight", 0.6f, -1.0f);
    auto rearDriver = mount("BackLeft", -0.6f, -1.0f);
    auto frontPassenger = mount("FrontRight", 0.6f, 1.2f);
    auto frontDriver = mount("FrontLeft", -0.6f, 1.2f);
    c = &car.addComponent<SimpleCarController>();
    c->rearPassengerW = rearPassenger;
    c->rearDriverW = rearDriver;
    c->frontPassengerW = frontPassenger;
    c->frontDriverW = frontDriver;
    c->motorForce = 300.0f;
    t.stepFrames(1);
  }
  std::array<float, 4> heights() const {
    return {c->rearPassengerW->transform().position().y, c->rearDriverW->transform().position().y,
            c->frontPassengerW->transform().position().y,
            c->frontDriverW->transform().position().y};
  }
};

// Mount heights about the gates of the gas and brake presses. The gates compare in double
// precision, so 0.49f itself (a hair above 0.49) opens them and the float just below does not.
struct HeightGateCase {
  const char* name;
  float mountHeight;
  bool tilts;
  friend void PrintTo(const HeightGateCase& k, std::ostream* os) { *os << k.name; }
};

inline const HeightGateCase kHeightGates[] = {
    {"Low", 0.3f, false},
    {"JustBelow", std::nextafter(0.49f, 0.0f), false},
    {"AtTheFloat", 0.49f, true},
    {"High", 0.6f, true},
};

}  // namespace sbtest
