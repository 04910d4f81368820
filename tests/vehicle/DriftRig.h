#pragma once

// Drift scoring on its own: a car body coasting at a set squared speed with nothing to rub on,
// the wheel component's drift flag set by hand, the drift controller with its panel and texts,
// and the drift sound on a virtual source. Every frame is one physics step of 0.02 s.

#include <cmath>
#include <memory>

#include "audio/DrfitSound.h"
#include "harness/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "vehicle/DriftController.h"
#include "vehicle/SimpleCarController.h"
#include "vehicle/WheelColliderController.h"

namespace drifttest {

inline std::shared_ptr<const sb::AudioClip> tone(const char* name, float seconds) {
  auto clip = std::make_shared<sb::AudioClip>();
  clip->name = name;
  clip->sampleRate = 1000;
  clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 100);
  return clip;
}

struct DriftRig {
  // `before` runs ahead of the drift components' creation, to put in what their first runs read.
  template <class Before>
  explicit DriftRig(Before before) : t(1, 0.02f) {
    before(t);
    auto& carObject = t.world.createObject("Car");
    carObject.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(1.0f));
    body = &carObject.addComponent<sb::RigidBody>();
    body->setUseGravity(false);
    car = &carObject.addComponent<SimpleCarController>();
    wheels = &t.world.createObject("Wheels").addComponent<WheelColliderController>();

    sb::GameObject& holder = t.world.createObject("DriftHolder");
    holder.setActive(false);  // designer values go in before creation
    source = &t.world.createObject("DriftSource", &holder).addComponent<sb::AudioSource>();
    sound = &holder.addComponent<DrfitSound>();
    sound->Drift = drift;
    sound->DriftFinish = finish;
    sound->MusicSource = *source;
    panel = &t.world.createObject("DriftPanel", &holder);
    panel->transform().setLocalScale(sb::Vec3(0.2f));
    score = &t.world.createObject("DriftScore", panel).addComponent<sb::Text>();
    totalText = &t.world.createObject("DriftTotal", &holder).addComponent<sb::Text>();
    controller = &holder.addComponent<DriftController>();
    controller->DriftPanel = *panel;
    controller->DriftScore = *score;
    controller->PlayerRefsDrift = *totalText;
    controller->textColor = kTextColor;
    score->color = kTextColor;
    holder.setActive(true);
  }
  DriftRig() : DriftRig([](sbtest::TestWorld&) {}) {}

  // The conditions of a scoring step, held until changed.
  void hold(bool drifting, bool gas, float steer, float squaredSpeed) {
    wheels->isDrifting = drifting;
    car->Acclerate = gas;
    car->m_horizontalInput = steer;
    speed = squaredSpeed;
  }
  void drive() { hold(true, true, 1.0f, 40.0f); }
  void letGo() { hold(false, false, 0.0f, 0.0f); }
  void steps(int count) {
    for (int i = 0; i < count; ++i) {
      body->setVelocity({std::sqrt(speed), 0.0f, 0.0f});
      t.stepFrames(1);
    }
  }
  float panelScale() const { return panel->transform().localScale().x; }

  static inline const sb::Vec4 kTextColor{1.0f, 0.9f, 0.5f, 1.0f};
  std::shared_ptr<const sb::AudioClip> drift = tone("Drift", 0.1f);
  std::shared_ptr<const sb::AudioClip> finish = tone("DriftFinish", 0.05f);
  sbtest::TestWorld t;
  sb::RigidBody* body = nullptr;
  SimpleCarController* car = nullptr;
  WheelColliderController* wheels = nullptr;
  sb::AudioSource* source = nullptr;
  DrfitSound* sound = nullptr;
  sb::GameObject* panel = nullptr;
  sb::Text* score = nullptr;
  sb::Text* totalText = nullptr;
  DriftController* controller = nullptr;
  float speed = 0.0f;
};

}  // namespace drifttest
