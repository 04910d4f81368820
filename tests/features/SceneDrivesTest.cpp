// Scene 0's own car, on the gas pedal, driven over the road's nitro pads, mines and drift zone
// and through the set pieces, with the main camera's looks played as it goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/AchievementsFixture.h"
#include "achievements/FinishTutorial.h"
#include "features/CameraLook.h"
#include "features/CourseRig.h"
#include "features/GoUpEffect.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "platform/animation/Animator.h"
#include "run/BallController.h"
#include "vehicle/MountTable.h"
#include "vehicle/WheelColliderController.h"

namespace {

using coursetest::CourseRig;
using coursetest::Leg;
using road::Piece;

// The same numbers serve twice: as the second value of a Leg when the course is laid, and in
// child() to fetch that item from the laid piece.
constexpr int kNitro = 1, kMine = 2, kDriftMark = 0;  // the optional items' child indices
// What max_speed reads while a pad or mine has the cap lifted. It is compared with ==, which works
// because 9999999 is below 2^24 and so fits a float exactly.
constexpr float kLifted = 9999999.0f;

// The animator on the main camera that holds the set pieces' looks.
sb::Animator& looks(sbtest::TestWorld& t) {
  sb::GameObject* camera = t.world.findWithTag("MainCamera");
  // The choice goes by a state the animator holds, because a plain getComponent would hand back an
  // animator without regard to its states.
  for (const auto& c : camera->components())
    if (auto* a = dynamic_cast<sb::Animator*>(c.get()); a && a->hasState("DoubleLoop")) return *a;
  ADD_FAILURE() << "no looks on the main camera";
  return *camera->getComponent<sb::Animator>();
}

// World-space vector from the car to the camera. Taking the car's own movement out means a change
// from the resting value comes from the camera's look, not from driving on.
sb::Vec3 cameraOffset(CourseRig& r) {
  return r.t.world.findWithTag("MainCamera")->transform().position() -
         r.car->transform().position();
}

// The count is also the index of whatever piece comes next: after straight(4) the following leg is
// r.piece(4).
std::vector<Leg> straight(int count) {
  return std::vector<Leg>(count, Leg{Piece::VerticalPlatform});
}

// Takes `a` by value, so it can be extended without touching the caller's list, and calls can be
// nested to put one special piece between two runs of straights.
std::vector<Leg> course(std::vector<Leg> a, const std::vector<Leg>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SceneDrives, OverANitroPadTheCarShootsOnAndTheCapComesBackTwoSecondsLater) {
  CourseRig r(course(straight(4), course({{Piece::VerticalPlatform, kNitro}}, straight(8))));
  ASSERT_TRUE(r.piece(4).child(kNitro).getComponent<NITRO>());
  // Speeds here are squared, so 90 is about 9.5 units a second. A 1.3 times boost from there gives
  // about 152, well clear of the 110 checked further down.
  ASSERT_TRUE(r.driveUntil([&] { return r.squaredSpeed() > 90.0f; }, 8.0)) << "never up to speed";
  float before = r.squaredSpeed();
  // The cap is tested before `before` is refreshed, so once the boost is seen `before` still holds
  // the last reading taken under the normal cap.
  const bool boosted = r.driveUntil(
      [&] {
        if (r.controller->max_speed == kLifted) return true;
        before = r.squaredSpeed();
        return false;
      },
      8.0);
  ASSERT_TRUE(boosted) << "the car never reached the pad";
  const double boostAt = r.t.world.time().time;
  // Squared speed grows by 1.3 * 1.3 = 1.69.
  EXPECT_NEAR(r.squaredSpeed(), before * 1.69f, before * 0.05f) << "1.3 times as fast";
  r.driveFor(1.0);
  EXPECT_GT(r.squaredSpeed(), 110.0f) << "the boost is not damped while the cap is lifted";
  r.driveUntil([&] { return r.controller->max_speed != kLifted; }, 3.0);
  EXPECT_NEAR(r.t.world.time().time - boostAt, 2.0, 0.04);
  EXPECT_EQ(r.controller->max_speed, 100.0f);
  // The cap's return does not slow the car at once, so it gets half a second to shed the extra
  // speed.
  r.driveFor(0.5);
  EXPECT_LT(r.squaredSpeed(), 110.0f) << "back to the normal top speed";
  EXPECT_TRUE(r.running());
}

TEST(SceneDrives, OnAMineTheCarIsThrownUpTheMineGoesAndTheCarLandsOnTheRoad) {
  CourseRig r(course(straight(4), course({{Piece::VerticalPlatform, kMine}}, straight(8))));
  sb::Ref<sb::GameObject> mine(r.piece(4).child(kMine));
  ASSERT_TRUE(mine->getComponent<Mine>());
  ASSERT_TRUE(r.driveUntil([&] { return !mine->activeSelf(); }, 10.0))
      << "the car never reached the mine";
  const double hitAt = r.t.world.time().time;
  // This has to be read as soon as the mine goes: a further step of flight would let gravity take
  // something off the 10.
  EXPECT_EQ(r.body->velocity().y, 10.0f);
  EXPECT_EQ(r.controller->max_speed, kLifted);
  const float road = road::kRoadHeight;
  float highest = 0.0f;
  // The condition doubles as a probe, recording the greatest height over the road for as long as
  // the cap stays lifted.
  r.driveUntil(
      [&] {
        highest = std::max(highest, r.car->transform().position().y - road);
        return r.controller->max_speed != kLifted;
      },
      3.0);
  EXPECT_GT(highest, 4.0f) << "thrown up";
  // The mine is inactive by now, so restoring the cap must not depend on the mine staying active.
  EXPECT_NEAR(r.t.world.time().time - hitAt, 2.0, 0.04) << "the cap comes back without the mine";
  r.driveFor(1.5);
  EXPECT_TRUE(r.running()) << "the throw keeps the car over the straight";
  EXPECT_LT(r.car->transform().position().y - road, 1.5f) << "back down on the road";
}

TEST(SceneDrives, ThroughTheDriftZoneALongDriftHoldsToItsEndLineUnderTokyosLooks) {
  CourseRig r(course(
      straight(3),
      {{Piece::DriftZone, kDriftMark}, {Piece::VerticalPlatform}, {Piece::VerticalPlatform}}));
  WheelColliderController& wheels = *WheelColliderController::instance;
  // Taken before the zone is reached, as the limit is expected to be lower by the second look.
  const float fall = BallController::instance->min_height;
  ASSERT_TRUE(r.driveUntil([&] { return looks(r.t).currentState() == "Tokyo"; }, 10.0));
  EXPECT_FALSE(wheels.isDrifting);
  ASSERT_TRUE(r.driveUntil([&] { return wheels.isDrifting; }, 5.0)) << "no long drift";
  // With no GoNormal call pending, the drift has to be ended from outside, which is the end line's
  // part.
  EXPECT_FALSE(wheels.isInvoking("GoNormal")) << "a long drift has no end of its own";
  const double driftAt = r.t.world.time().time;
  ASSERT_TRUE(r.driveUntil([&] { return !wheels.isDrifting; }, 10.0));
  EXPECT_GT(r.t.world.time().time - driftAt, 1.5) << "held past a handbrake drift's length";
  // The end line is a child of the drift mark, so it is shown and hidden along with it.
  const sb::GameObject& end = *r.piece(3).child(kDriftMark).findChild("LongDriftCancel");
  EXPECT_LT(std::abs(r.car->transform().position().z - end.transform().position().z), 2.5f)
      << "the grip came back at the end line";
  ASSERT_TRUE(r.driveUntil([&] { return looks(r.t).currentState() == "Tokyo2"; }, 10.0));
  EXPECT_FLOAT_EQ(BallController::instance->min_height, fall - 0.37f);
  r.driveFor(2.0);
  EXPECT_TRUE(r.running());
}

TEST(SceneDrives, TheDoubleLoopsLookSwingsTheCameraRoundAndRewindsThreeSecondsOn) {
  CourseRig r(course(straight(3), course({{Piece::Double_loop}}, straight(4))));
  std::vector<std::string> log;
  achtest::Recorder recorder("r", log);
  achtest::AchievementsControl::Instance->AddObserver(recorder);
  // The resting offset, the turn and the boom's place are all read before the car moves off, as
  // the later checks measure against them.
  const sb::Vec3 rest = cameraOffset(r);
  const sb::Quat restTurn = r.t.world.findWithTag("MainCamera")->transform().rotation();
  GoUpEffect& boom = *r.piece(3).findChild("GoUpEffect")->getComponent<GoUpEffect>();
  const sb::Vec3 boomAt = boom.transform().localPosition();

  ASSERT_TRUE(r.driveUntil([&] { return looks(r.t).currentState() == "DoubleLoop"; }, 10.0));
  const double entryAt = r.t.world.time().time;
  EXPECT_EQ(log, std::vector<std::string>{"r update 7"}) << "the loop achievement on the way in";

  // Round to the loops' open side, the car kept in the picture the whole way.
  float swung = 0.0f, widest = 0.0f;
  // Runs until the rewind starts and samples as it goes. The dot product of two unit vectors is
  // the cosine of the angle between them, so `widest` is the car's greatest angle from the middle
  // of the picture: a dot of 0.906 is about 25 degrees.
  r.driveUntil(
      [&] {
        const sb::Transform& camera = r.t.world.findWithTag("MainCamera")->transform();
        const sb::Vec3 toCar = r.car->transform().position() - camera.position();
        widest = std::max(
            widest, glm::degrees(std::acos(glm::dot(glm::normalize(toCar), camera.forward()))));
        swung = std::max(swung, glm::distance(cameraOffset(r), rest));
        return looks(r.t).currentState() == "DoubleLoopRewind";
      },
      4.0);
  EXPECT_NEAR(r.t.world.time().time - entryAt, 3.0, 0.04);
  EXPECT_TRUE(boom.triggered) << "the boom over the entrance is still down";
  EXPECT_EQ(boom.transform().localPosition(), boomAt + sb::Vec3(0.0f, 14.0f, 0.0f));
  EXPECT_GT(swung, 10.0f) << "the camera stayed where it was";
  EXPECT_LT(widest, 25.0f) << "the car left the picture";

  ASSERT_TRUE(r.driveUntil([&] { return !looks(r.t).isPlaying(); }, 5.0));
  r.drive();
  // The offset is the difference of two world positions and may carry rounding, hence the
  // tolerance, while the rotation below must match exactly.
  EXPECT_LT(glm::distance(cameraOffset(r), rest), 1e-3f) << "home again";
  EXPECT_EQ(r.t.world.findWithTag("MainCamera")->transform().rotation(), restTurn);
  r.driveUntil([&] { return glm::distance(r.car->transform().position(), r.end) < 8.0f; }, 8.0);
  EXPECT_TRUE(r.running()) << "round both loops and on";
  // Still the one entry from the way in: going round both loops must not report the achievement
  // again.
  EXPECT_EQ(log.size(), 1u);
  achtest::AchievementsControl::Instance->RemoveObserver(recorder);
}

TEST(SceneDrives, OverTheSmallJumpTheWheelMountsGoBackATenthAfterTheCameraComesHome) {
  CourseRig r(course(straight(3), course({{Piece::Small_Jump}}, straight(4))));
  WheelColliderController& wheels = *WheelColliderController::instance;
  ASSERT_TRUE(r.driveUntil([&] { return looks(r.t).currentState() == "Transaction"; }, 10.0));
  const double entryAt = r.t.world.time().time;
  ASSERT_TRUE(r.driveUntil([&] { return looks(r.t).currentState() == "TransactionGoNormal"; }));
  EXPECT_NEAR(r.t.world.time().time - entryAt, 3.0, 0.04);
  // Knocked out of place, as a landing can leave them: back within a tenth.
  const sb::Vec3 knocked(0.9f, wheels.backRight->transform().localPosition().y, -0.2f);
  // The height keeps its old value while x and z are moved, so the checks below can tell which
  // parts of the position are put back.
  wheels.backRight->transform().setLocalPosition(knocked);
  // The two waits straddle the tenth: at 0.05 s the mount must still be out of place, and at 0.05
  // + 0.08 = 0.13 s it must be back.
  r.driveFor(0.05);
  EXPECT_EQ(wheels.backRight->transform().localPosition(), knocked);
  r.driveFor(0.08);
  const sb::Vec3 mount = wheels.backRight->transform().localPosition();
  EXPECT_EQ(mount.x, wheels.BRwheelColliderX);
  EXPECT_EQ(mount.z, wheels.BRwheelColliderZ);
  EXPECT_EQ(mount.y, knocked.y) << "the mount's height is left alone";
  r.driveFor(2.0);
  EXPECT_TRUE(r.running()) << "over the gap and on";
}

}  // namespace
