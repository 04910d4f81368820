/*
 * Drops a ball through a jump volume under real physics, so the trigger event comes from the
 * collision step and is not dispatched by hand. The ball falls through twice in one launch, and
 * the award must be made only the first time.
 */
#include <gtest/gtest.h>

#include "achievements/AchievementsFixture.h"
#include "achievements/JumpAchievement.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using achtest::Recorder;

// Far from the road, so that nothing but the volume is in the ball's way.
const sb::Vec3 kAway{500.0f, 300.0f, 500.0f};

struct JumpVolume : achtest::Launched {};

TEST_F(JumpVolume, ABodyFallingThroughItTwiceIsAwardedOnce) {
  launch();
  Recorder r("r", log);
  control().AddObserver(r);

  sb::GameObject& volume = t.world.createObject("JumpVolume");
  volume.transform().setPosition(kAway);
  volume.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(6.0f, 2.0f, 6.0f), true);
  volume.addComponent<JumpAchievement>();

  sb::GameObject& ball = t.world.createObject("Ball");
  ball.transform().setPosition(kAway + sb::Vec3(0.0f, 5.0f, 0.0f));
  ball.addComponent<sb::SphereCollider>(sb::Vec3(0.0f), 0.5f);
  ball.addComponent<sb::RigidBody>();

  t.stepSeconds(1.5);  // falls through the volume and out of its bottom
  // Shows that the ball really left through the bottom; otherwise the second drop might not count
  // as a new entry.
  ASSERT_LT(ball.transform().position().y, kAway.y - 2.0f);
  EXPECT_TRUE(control().ShowAchievementsState(4));
  EXPECT_EQ(stored(keys::OwnedAchiv[0]), 11);

  ball.transform().setPosition(kAway + sb::Vec3(0.0f, 5.0f, 0.0f));
  // Moving the ball does not clear the speed it gained, so it is zeroed to make the second fall
  // start from rest like the first.
  ball.getComponent<sb::RigidBody>()->setVelocity(sb::Vec3(0.0f));
  t.stepSeconds(1.5);
  ASSERT_LT(ball.transform().position().y, kAway.y - 2.0f);
  // A repeated award would have made this 11 * 11 = 121.
  EXPECT_EQ(stored(keys::OwnedAchiv[0]), 11);
  EXPECT_EQ(log, std::vector<std::string>{"r update 4"});
  control().RemoveObserver(r);
}

}  // namespace
