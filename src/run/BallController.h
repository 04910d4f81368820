#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace sb {
class RigidBody;
}

// The player body on every car: the first tap starts the run, a fall below min_height ends it,
// and "capsule" pickups it touches turn into a one-second effect.
class BallController : public sb::Component {
 public:
  // Not claimed at creation: the car spawner points it at the player body of the car in use.
  static sb::Ref<BallController> instance;

  sb::Template particle;
  float speed = 10.0f;
  sb::Ref<sb::RigidBody> rb;
  bool started = false;
  bool gameOver = false;
  float min_height = 3.5f;
  bool GameOver = false;

  void moveLeft();
  void moveRight();
  void SwitchDirection();
  void ChangeBallSpeed(std::int32_t newspeed);

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;
  void onTriggerEnter(sb::GameObject& other) override;

 private:
  void fall();
  void startRun();
};
