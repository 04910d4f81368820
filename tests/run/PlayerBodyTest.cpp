/*
 * Tests the player's body and the objects around it in a small hand-built scene, so that heights,
 * speeds and contacts are known exactly. A tap passes from the body to the run controller and
 * starts the run; a fall below the minimum height ends it and stops the follow camera. The
 * remaining tests cover objects kept across a reload, the camera's offset, the velocity helpers
 * and the capsule's effect. SetUp registers the scene builder and then loads it, so every test
 * begins with the car at rest on the floor and the run not started.
 */
#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "run/BallController.h"
#include "run/CameraFollow.h"
#include "run/DontDestroy.h"
#include "run/GameScript.h"
#include "run/UIScript.h"

namespace {

// A run controller, a HUD score line, a floor at y = 5, a boxy body on it and a follow camera.
struct PlayerBody : ::testing::Test {
  sbtest::TestWorld t;
  // These point into the loaded scene. The builder fills them on each load, so a pointer copied
  // before a reload must not be used after it.
  BallController* body = nullptr;
  CameraFollow* camera = nullptr;
  sb::GameObject* car = nullptr;

  void SetUp() override {
    t.world.registerScene(9, [this](sb::World& w) {
      w.createObject("GameScript").addComponent<GameScript>();
      auto& hud = w.createObject("UIScript").addComponent<UIScript>();
      hud.inGameScore = w.createObject("score").addComponent<sb::Text>();

      sb::GameObject& floor = w.createObject("floor");
      // The floor is 1 high and centred at 4.5, so its top is at 5.0, just where the underside of
      // the car, centred at 5.5, begins.
      floor.transform().setPosition({0, 4.5f, 0});
      floor.addComponent<sb::BoxCollider>(sb::Vec3(0), sb::Vec3(40, 1, 40));

      car = &w.createObject("car");
      car->transform().setPosition({0, 5.5f, 0});
      car->addComponent<sb::RigidBody>();
      car->addComponent<sb::BoxCollider>(sb::Vec3(0), sb::Vec3(1, 1, 2));
      body = &car->addComponent<BallController>();

      sb::GameObject& cam = w.createObject("camera");
      cam.setTag("MainCamera");
      cam.transform().setPosition({0, 10, -8});
      cam.addComponent<sb::Camera>();
      camera = &cam.addComponent<CameraFollow>();
      camera->ball = *car;
    });
    t.loadScene(9);
  }
};

TEST_F(PlayerBody, TheFirstTapStartsTheRunOnceAndWritesTheScoreLine) {
  t.stepFrames(5);
  EXPECT_FALSE(GameScript::instance->gameStart);
  t.tap();
  t.stepFrames(1);
  EXPECT_TRUE(body->started);
  EXPECT_TRUE(GameScript::instance->gameStart);
  EXPECT_EQ(UIScript::instance->inGameScore->text, "Score: 0");
  GameScript::instance->LevelCount = 4;  // a second GameStart would relabel; none comes
  t.tap();
  t.stepFrames(1);
  EXPECT_TRUE(GameScript::instance->isInvoking("Stopp")) << "only the first tap scheduled it";
}

TEST_F(PlayerBody, AFallBelowTheMinimumHeightEndsTheRunOnceAndFreezesTheCamera) {
  t.tap();
  t.stepFrames(1);
  sb::RigidBody& rb = *car->getComponent<sb::RigidBody>();
  // Rotation is frozen here so that finding no constraints after the fall shows that the fall's
  // handling released them.
  rb.freeze(sb::kFreezeRotation);
  rb.setKinematic(true);  // held still on the line
  // The comparison is strict: 3.5 is still in the run and 3.49 is out. The floor's underside is at
  // 4.0, so at both heights the car is beneath it and nothing holds it up once it is no longer
  // kinematic.
  car->transform().setPosition({0, 3.5f, 0});
  t.stepFrames(2);
  EXPECT_FALSE(body->GameOver) << "exactly min_height is still in the run";
  car->transform().setPosition({0, 3.49f, 0});
  t.stepFrames(1);
  rb.setKinematic(false);
  EXPECT_TRUE(body->GameOver);
  EXPECT_TRUE(GameScript::instance->gameOver);
  EXPECT_TRUE(camera->gameOver);
  EXPECT_EQ(car->getComponent<sb::RigidBody>()->constraints(), sb::kFreezeNone);
  const sb::Vec3 frozen = camera->transform().position();
  t.stepSeconds(0.5);
  EXPECT_EQ(camera->transform().position(), frozen);
  EXPECT_LT(car->transform().position().y, 3.0f) << "the car keeps falling";

  GameScript::instance->gameOver = false;  // a second handling would set it again
  t.stepFrames(2);
  EXPECT_FALSE(GameScript::instance->gameOver);
  t.tap();
  t.stepFrames(1);
  EXPECT_FALSE(GameScript::instance->gameStart) << "a tap after the fall starts nothing";
}

TEST_F(PlayerBody, AnEndFromThePauseMenuLeavesTheFallToHappenLater) {
  t.tap();
  t.stepFrames(1);
  GameScript::instance->GameOver();  // the pause menu's restart ends the run this way
  t.stepFrames(2);
  // The controller's game over does not mark the body or the camera, so a later drop below 3.5 is
  // still handled as the first fall.
  EXPECT_FALSE(body->GameOver);
  EXPECT_FALSE(body->gameOver);
  EXPECT_FALSE(camera->gameOver);

  car->transform().setPosition({0, 3.0f, 0});
  t.stepFrames(1);
  EXPECT_TRUE(body->GameOver);
  EXPECT_TRUE(camera->gameOver);
}

TEST_F(PlayerBody, AKeptObjectOutlivesTheReloadOfItsScene) {
  sb::Ref<sb::GameObject> kept = t.world.createObject("music");
  kept->addComponent<DontDestroy>();
  // A plain object beside the kept one shows that the reload does destroy what is not marked.
  sb::Ref<sb::GameObject> other = t.world.createObject("other");
  t.stepFrames(1);
  t.world.loadScene(9);
  t.stepFrames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(other);
}

TEST_F(PlayerBody, TheCameraRidesAtItsFirstOffset) {
  // The offset runs from camera to car, about (0, -4.5, 8) from the positions in the scene, and
  // has to stay the same while both move.
  const sb::Vec3 offset = car->transform().position() - camera->transform().position();
  car->getComponent<sb::RigidBody>()->setVelocity({0, 0, 6});
  t.stepSeconds(0.5);
  const sb::Vec3 now = car->transform().position() - camera->transform().position();
  EXPECT_NEAR(now.x, offset.x, 1e-3f);
  EXPECT_NEAR(now.y, offset.y, 1e-3f);
  EXPECT_NEAR(now.z, offset.z, 1e-3f);
  // At 6 units a second for half a second the car covers at most about 3 units; the camera,
  // starting at z = -8, needs to have followed for just over 1.
  EXPECT_GT(camera->transform().position().z, -7.0f) << "it moved with the car";
}

TEST_F(PlayerBody, VelocityOperationsKeepTheHeading) {
  sb::RigidBody& rb = *car->getComponent<sb::RigidBody>();
  body->speed = 10;
  rb.setVelocity({10, 0, 0});
  // No frame is stepped in this test, so gravity and friction cannot alter the exact values. The
  // speed goes from 10 to 15, and each turn then swaps +x for -z or back with the 15 kept, every
  // call starting from the velocity the last one left.
  body->ChangeBallSpeed(5);
  EXPECT_EQ(rb.velocity(), sb::Vec3(15, 0, 0));
  body->SwitchDirection();
  EXPECT_EQ(rb.velocity(), sb::Vec3(0, 0, -15));
  body->moveLeft();
  EXPECT_EQ(rb.velocity(), sb::Vec3(15, 0, 0));
  body->moveRight();
  EXPECT_EQ(rb.velocity(), sb::Vec3(0, 0, -15));
}

TEST_F(PlayerBody, ACapsuleBecomesAOneSecondEffect) {
  int built = 0;
  body->particle = sb::Template{"effect", [&](sb::World&, sb::GameObject&) { ++built; }};
  sb::GameObject& capsule = t.world.createObject("capsule");
  capsule.setTag("capsule");
  // The capsule is placed at the car's own position, so the two touch without any driving.
  capsule.transform().setPosition({0, 5.5f, 0});
  capsule.addComponent<sb::BoxCollider>(sb::Vec3(0), sb::Vec3(1.5f), true);
  sb::Ref<sb::GameObject> capsuleRef = capsule;
  t.stepFrames(3);
  EXPECT_FALSE(capsuleRef);
  ASSERT_EQ(built, 1);
  sb::Ref<sb::GameObject> effect = t.world.find("effect");
  ASSERT_TRUE(effect);
  // The effect must still be there after 0.95 s and be gone after 1.05 s, which brackets its one
  // second of life.
  t.stepSeconds(0.95);
  EXPECT_TRUE(effect);
  t.stepSeconds(0.1);
  EXPECT_FALSE(effect);
}

}  // namespace
