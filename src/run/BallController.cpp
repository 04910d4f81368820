/*
 * Takes the ball from waiting for a tap, through the run, to the fall that ends it, checking once
 * per late update. Start and fall are passed on to the game script, spawner, score text and
 * camera, each only if present. Steering replaces the whole velocity, so the ball heads along x or
 * z, never between.
 */
#include "run/BallController.h"

#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "run/CameraFollow.h"
#include "run/GameScript.h"
#include "run/UIScript.h"
#include "track/Spawner.h"

sb::Ref<BallController> BallController::instance;

void BallController::onCreate() { rb = gameObject().getComponent<sb::RigidBody>(); }

void BallController::onStart() {
  started = false;
  gameOver = false;
  // The starting tap is ignored while the time scale is 0, so each start puts it back to 1.
  world().setTimeScale(1.0f);
}

void BallController::onLateUpdate() {
  if (started) {
    if (transform().position().y < min_height && !GameOver) fall();
    return;
  }
  // A panel that holds the game still (the settings) takes the taps that land while it is open.
  if (input().tapped() && !gameOver && time().timeScale > 0.0f) startRun();
}

void BallController::fall() {
  gameOver = true;
  if (rb) rb->setConstraints(sb::kFreezeNone);
  if (sb::GameObject* camera = world().findWithTag("MainCamera"))
    if (auto* follow = camera->getComponent<CameraFollow>()) follow->gameOver = true;
  if (GameScript::instance) GameScript::instance->GameOver();
  // This flag, not gameOver, is what keeps onLateUpdate from calling fall() again on the next
  // frame.
  GameOver = true;
}

void BallController::startRun() {
  started = true;
  if (GameScript::instance) GameScript::instance->GameStart();
  if (Spawner::instance) Spawner::instance->DisableBlock();
  if (UIScript::instance && UIScript::instance->inGameScore)
    UIScript::instance->inGameScore->text = "Score: 0";
}

void BallController::onTriggerEnter(sb::GameObject& other) {
  if (other.tag() != "capsule") return;
  const sb::Vec3 where = other.transform().position();
  world().destroy(other);
  if (particle) world().destroy(world().instantiate(particle, where, sb::kIdentity), 1.0f);
}

// The headings form a row, -z, +x, +z: a left turn moves one step along it and stays at +z, and
// moveRight steps back towards -z.
void BallController::moveLeft() {
  if (!rb) return;
  rb->setVelocity(rb->velocity().z < 0 ? sb::Vec3(speed, 0, 0) : sb::Vec3(0, 0, speed));
}

void BallController::moveRight() {
  if (!rb) return;
  rb->setVelocity(rb->velocity().z > 0 ? sb::Vec3(speed, 0, 0) : sb::Vec3(0, 0, -speed));
}

// Swaps -z and +x; a ball at rest or heading along +z is left alone.
void BallController::SwitchDirection() {
  if (!rb) return;
  const sb::Vec3 v = rb->velocity();
  if (v.z < 0)
    rb->setVelocity({speed, 0, 0});
  else if (v.x > 0)
    rb->setVelocity({0, 0, -speed});
}

// Adds newspeed to the speed, then switches twice to keep the heading: from speed 10, adding 2
// turns (0, 0, -10) into (12, 0, 0) and then (0, 0, -12).
void BallController::ChangeBallSpeed(std::int32_t newspeed) {
  speed += static_cast<float>(newspeed);
  SwitchDirection();
  SwitchDirection();
}
