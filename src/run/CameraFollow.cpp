/*
 * Moves the camera towards the ball's position less a fixed offset in each late update, until
 * gameOver is set.
 */
#include "run/CameraFollow.h"

#include <limits>

#include "platform/physics/RigidBody.h"

sb::Ref<CameraFollow> CameraFollow::instance;

void CameraFollow::onCreate() {
  if (!instance) instance = this;
}

void CameraFollow::onStart() {
  // Ball minus camera, hence the subtraction in follow(): ball at z 10 and camera at 4 give 6, so
  // a ball at 15 puts the target at 9.
  if (ball) offset = ball->transform().position() - transform().position();
  gameOver = false;
}

void CameraFollow::onLateUpdate() {
  if (!gameOver) follow();
}

void CameraFollow::follow() {
  if (!ball) return;
  if (auto* body = ball->getComponent<sb::RigidBody>()) velocity = body->velocity();
  targetPosition = ball->transform().position() - offset;
  const float dt = time().deltaTime;
  transform().setPosition(sb::smoothDamp(transform().position(), targetPosition, velocity,
                                         dt * 0.0001f, std::numeric_limits<float>::infinity(), dt));
}
