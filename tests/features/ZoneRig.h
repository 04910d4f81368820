#pragma once

// The effect zones on their own: a car body coasting with nothing to rub on (no gravity, no
// ground) in the car controller's slot, the wheel component in its slot, and trigger volumes
// with a zone component on them laid where the body will pass. Every frame is one physics step
// of 0.02 s, so a body's entry into a volume is seen in the frame whose step made it.

#include <vector>

#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/SimpleCarController.h"
#include "vehicle/WheelColliderController.h"

namespace zonetest {

struct ZoneRig {
  ZoneRig() : t(1, 0.02f) {
    car = &body("Car", sb::Vec3(0.0f));
    controller = &car->gameObject().addComponent<SimpleCarController>();
    wheels = &t.world.createObject("Wheels").addComponent<WheelColliderController>();
  }

  // A free body, 1 by 1 by 2, that keeps whatever velocity it is given.
  sb::RigidBody& body(const char* name, const sb::Vec3& at) {
    sb::GameObject& object = t.world.createObject(name);
    object.transform().setPosition(at);
    object.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(1.0f, 1.0f, 2.0f));
    auto& rb = object.addComponent<sb::RigidBody>();
    rb.setUseGravity(false);
    return rb;
  }

  // A volume with the zone component T, 1 deep along x.
  template <class T>
  T& zone(const sb::Vec3& at, sb::GameObject* parent = nullptr,
          const sb::Vec3& size = sb::Vec3(1.0f, 4.0f, 4.0f)) {
    sb::GameObject& object = t.world.createObject("Zone", parent);
    object.transform().setLocalPosition(at);
    object.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), size, true);
    return object.addComponent<T>();
  }

  // The car body sent along at `velocity` (set after a first step, once the body is in).
  void send(const sb::Vec3& velocity) {
    t.stepFrames(1);
    car->setVelocity(velocity);
  }
  sb::Vec3 velocity() const { return car->velocity(); }

  // Frames until `holds`, at most `limit`; -1 when it never did.
  template <class F>
  int framesUntil(F holds, int limit = 500) {
    for (int f = 0; f < limit; ++f) {
      if (holds()) return f;
      t.stepFrames(1);
    }
    return holds() ? limit : -1;
  }

  sbtest::TestWorld t;
  sb::RigidBody* car = nullptr;
  SimpleCarController* controller = nullptr;
  WheelColliderController* wheels = nullptr;
};

}  // namespace zonetest
