#pragma once

// A car of the gallery on flat ground, driven through its controller's flags and operations as
// the pedals drive it.

#include <memory>

#include "content/cars/Cars.h"
#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/SimpleCarController.h"

namespace sbtest {

struct CarRig {
  // The road's top at `roadHeight`: the car's mounts ride about 0.45 above it, so a road at 0
  // keeps them under the tilt gates' height of 0.49 and a road at 0.2 above it.
  explicit CarRig(int index = 0, float roadHeight = 0.0f, bool gallery = false)
      : t(1, 1.0f / 60.0f) {
    auto& ground = t.world.createObject("Ground");
    ground.addComponent<sb::BoxCollider>(sb::Vec3(0, roadHeight - 0.5f, 0), sb::Vec3(400, 1, 400));
    car = &t.world.instantiate(content::carTemplate(index, gallery), {0, roadHeight + 0.8f, 0},
                               sb::kIdentity);
    controller = car->getComponent<SimpleCarController>();
    body = car->getComponent<sb::RigidBody>();
  }

  void gas(bool held) {
    if (held) {
      controller->Accelerate();
      controller->Acclerate = true;
    } else {
      controller->RELEASETheGass();
      controller->Acclerate = false;
    }
  }
  void steer(float input) { controller->m_horizontalInput = input; }
  float squaredSpeed() const {
    const sb::Vec3 v = body->velocity();
    return glm::dot(v, v);
  }
  sb::Vec3 position() const { return car->transform().position(); }
  sb::WheelCollider& wheel(int childIndex) const {
    return *car->child(1)
                .child(static_cast<std::size_t>(childIndex))
                .getComponent<sb::WheelCollider>();
  }
  sb::Vec3 forward() const { return car->transform().forward(); }
  // Angle between where the car points and where it goes, in radians.
  float slipAngle() const {
    sb::Vec3 v = body->velocity();
    v.y = 0;
    sb::Vec3 f = forward();
    f.y = 0;
    if (glm::length(v) < 0.5f) return 0.0f;
    return std::acos(std::clamp(glm::dot(glm::normalize(v), glm::normalize(f)), -1.0f, 1.0f));
  }

  TestWorld t;
  sb::GameObject* car = nullptr;
  SimpleCarController* controller = nullptr;
  sb::RigidBody* body = nullptr;
};

}  // namespace sbtest
