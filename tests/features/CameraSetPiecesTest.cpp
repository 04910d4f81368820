// The camera set pieces in scene 0: their volumes entered by a free body (they do not
// ask which body it is), the looks they play on the main camera, their returns and the wheel
// mounts put back after them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "achievements/AchievementsFixture.h"
#include "achievements/FinishTutorial.h"
#include "features/CameraRotator.h"
#include "features/DoubleLoopCamera.h"
#include "features/SmallJumpCamera.h"
#include "features/Tokyo.h"
#include "features/Tokyo2.h"
#include "features/XGamesCamera.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "run/BallController.h"
#include "run/ScoreRig.h"
#include "vehicle/WheelColliderController.h"

namespace {

// Away from the road, where a body can be sent through a set piece's volume.
const sb::Vec3 kAway(-300.0f, 60.0f, 300.0f);

// A normal run with the means to try one set piece by itself. volume() builds a trigger box
// carrying the component, passThrough() sends a body into it, and state() tells which look the
// camera's animator is playing. Call volume() before passThrough(), since both work at the same
// spot.
struct SetPieceRig {
  SetPieceRig() {
    camera = run.t.world.findWithTag("MainCamera");
    // The camera may carry more than one Animator, so the right one is known by having the
    // DoubleLoop state. Without such a state looks stays null, and passThrough() and state() would
    // dereference it.
    for (const auto& c : camera->components())
      if (auto* a = dynamic_cast<sb::Animator*>(c.get()); a && a->hasState("DoubleLoop")) looks = a;
  }
  template <class T>
  T& volume() {
    sb::GameObject& object = run.t.world.createObject("SetPiece");
    object.transform().setPosition(kAway);
    object.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(1.0f, 3.0f, 3.0f), true);
    T& c = object.addComponent<T>();
    run.t.stepFrames(1);  // its first run
    return c;
  }
  // A free body sent through the volume: in within a few frames, out the far side.
  void passThrough() {
    sb::GameObject& object = run.t.world.createObject("Body");
    // The body starts on the -x side of the volume and is sent along +x. Gravity is off so that it
    // keeps its height on the way.
    object.transform().setPosition(kAway - sb::Vec3(1.5f, 0.0f, 0.0f));
    object.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(1.0f));
    auto& body = object.addComponent<sb::RigidBody>();
    body.setUseGravity(false);
    run.t.stepFrames(1);
    body.setVelocity({20.0f, 0.0f, 0.0f});
    // A second entry can play the look that is already current, which leaves the name unchanged.
    // The state's time falling back is then the only sign of it, so both are noted beforehand.
    const std::string before = state();
    const float timeBefore = looks->stateTime();
    // Leaving the loop on the frame the look starts lets a caller take now() as the time of entry.
    // If nothing starts, the loop gives up after 30 frames and the caller's own checks fail.
    for (int f = 0; f < 30; ++f) {
      run.t.stepFrames(1);
      if (state() != before || looks->stateTime() < timeBefore) break;
    }
    // With the body gone it cannot touch the volume again, and each call sends a new one.
    run.t.world.destroy(object);
  }
  std::string state() const { return looks->currentState(); }
  double now() const { return run.t.world.time().time; }

  scoretest::NormalRun run;
  sb::GameObject* camera = nullptr;
  sb::Animator* looks = nullptr;
};

TEST(CameraSetPieces, EachTakesTheMainCameraWhenItFirstRuns) {
  SetPieceRig r;
  ASSERT_TRUE(r.looks) << "scene 0's camera has the set pieces' looks";
  // volume() has already stepped the component's first frame, so camera1 is set by the time it is
  // read.
  EXPECT_EQ(r.volume<DoubleLoopCamera>().camera1.get(), r.camera);
  EXPECT_EQ(r.volume<SmallJumpCamera>().camera1.get(), r.camera);
  EXPECT_EQ(r.volume<XGamesCamera>().camera1.get(), r.camera);
  EXPECT_EQ(r.volume<Tokyo>().camera1.get(), r.camera);
  EXPECT_EQ(r.volume<Tokyo2>().camera1.get(), r.camera);
}

TEST(CameraSetPieces, TheDoubleLoopUnlocksTheLoopOnceAndRewindsThreeSecondsAfterEachEntry) {
  SetPieceRig r;
  std::vector<std::string> log;
  achtest::Recorder recorder("r", log);
  achtest::AchievementsControl::Instance->AddObserver(recorder);
  r.volume<DoubleLoopCamera>();
  // The achievement must still be locked here, or the single log entry expected below would prove
  // nothing.
  ASSERT_FALSE(FinishTutorial::CheckAchievements(7));

  r.passThrough();
  const double first = r.now();
  EXPECT_EQ(r.state(), "DoubleLoop");
  EXPECT_EQ(log, std::vector<std::string>{"r update 7"});
  // The entries lie a little over a second apart, so the first return falls due while the second
  // look is playing. With entries at 0 and about 1 s, the returns come at 3 and about 4 s; a
  // second entry that cancelled the first timer would fail the check at 3 s.
  r.run.t.stepSeconds(1.0);
  r.passThrough();
  const double second = r.now();
  EXPECT_EQ(r.state(), "DoubleLoop");
  EXPECT_LT(r.looks->stateTime(), 0.1f) << "played again from its start";
  EXPECT_EQ(log.size(), 1u) << "unlocked on the first entry only";

  // Each entry's own return: 3 s after the first, and again 3 s after the second.
  while (r.now() < first + 3.0 - 0.03) r.run.t.stepFrames(1);
  EXPECT_EQ(r.state(), "DoubleLoop");
  // The loop stopped up to 0.03 s short of the due time, and 0.06 s carries the clock past it. The
  // return is thus pinned from both sides without relying on an exact frame.
  r.run.t.stepSeconds(0.06);
  EXPECT_EQ(r.state(), "DoubleLoopRewind");
  while (r.now() < second + 3.0 - 0.03) r.run.t.stepFrames(1);
  // By now the first return has run for about the second that separated the entries. Its time
  // dropping below 0.1 afterwards can therefore only come from a replay.
  const float intoFirstReturn = r.looks->stateTime();
  EXPECT_GT(intoFirstReturn, 0.9f);
  r.run.t.stepSeconds(0.06);
  EXPECT_EQ(r.state(), "DoubleLoopRewind");
  EXPECT_LT(r.looks->stateTime(), 0.1f) << "the second return plays from its start";
  // The recorder is declared after the rig and so dies before it; it is taken off the list first.
  achtest::AchievementsControl::Instance->RemoveObserver(recorder);
}

// One row per set piece that returns by itself. The name selects the component in the test body
// and also ends the test's name, so it must be letters and digits only. Times are in seconds from
// the entry.
struct ReturnCase {
  const char* name;
  const char* look;
  const char* back;
  double rewindAfter;
  // The test reads only the sign; the moment of its check follows from rewindAfter.
  double wheelsAfter;  // negative: the wheel mounts are left alone
};

class Returns : public testing::TestWithParam<ReturnCase> {};

TEST_P(Returns, TheLookPlaysOnEntryItsReturnOnTimeAndTheMountsATenthLater) {
  const ReturnCase& c = GetParam();
  SetPieceRig r;
  const std::string name = c.name;
  // The component is a template argument and cannot be picked from a string at run time, so a new
  // row in the table needs a line here too.
  if (name == "DoubleLoopCamera") r.volume<DoubleLoopCamera>();
  if (name == "SmallJumpCamera") r.volume<SmallJumpCamera>();
  if (name == "XGamesCamera") r.volume<XGamesCamera>();
  WheelColliderController& wheels = *WheelColliderController::instance;
  r.passThrough();
  const double entry = r.now();
  EXPECT_EQ(r.state(), c.look);
  // A mount knocked out of place in between.
  sb::Transform& mount = wheels.frontLeft->transform();
  // Only x and z are moved, because those are what the restore is expected to write; y keeps its
  // value in both outcomes.
  const sb::Vec3 knocked(-0.9f, mount.localPosition().y, 0.4f);
  mount.setLocalPosition(knocked);

  while (r.now() < entry + c.rewindAfter - 0.03) r.run.t.stepFrames(1);
  EXPECT_EQ(r.state(), c.look);
  r.run.t.stepSeconds(0.06);
  EXPECT_EQ(r.state(), c.back);
  EXPECT_EQ(mount.localPosition(), knocked) << "not before the return is a tenth old";
  // The clock stood about 0.03 s past the return, so this brings it to about 0.11 s, just beyond
  // the tenth at which the mounts are put back.
  r.run.t.stepSeconds(0.08);
  if (c.wheelsAfter > 0.0) {
    EXPECT_EQ(mount.localPosition(),
              sb::Vec3(wheels.FLwheelColliderX, knocked.y, wheels.FLwheelColliderZ));
  } else {
    EXPECT_EQ(mount.localPosition(), knocked);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CameraSetPieces, Returns,
    testing::Values(ReturnCase{"DoubleLoopCamera", "DoubleLoop", "DoubleLoopRewind", 3.0, -1.0},
                    ReturnCase{"SmallJumpCamera", "Transaction", "TransactionGoNormal", 3.0, 3.1},
                    ReturnCase{"XGamesCamera", "XGames", "XGamesRewind", 7.0, 7.1}),
    [](const testing::TestParamInfo<ReturnCase>& p) { return std::string(p.param.name); });

TEST(CameraSetPieces, TokyoPlaysItsLookAndKeepsIt) {
  SetPieceRig r;
  r.volume<Tokyo>();
  // Taken before the entry to show that Tokyo, unlike Tokyo2, leaves the fall height alone.
  const float fall = BallController::instance->min_height;
  r.passThrough();
  EXPECT_EQ(r.state(), "Tokyo");
  // Ten seconds outlast the longest return among the other set pieces, which is 7 s.
  r.run.t.stepSeconds(10.0);
  EXPECT_EQ(r.state(), "Tokyo") << "no return of its own";
  EXPECT_EQ(BallController::instance->min_height, fall);
}

TEST(CameraSetPieces, EachEntryIntoTokyo2LowersTheFallHeightByAFurther037) {
  SetPieceRig r;
  r.volume<Tokyo2>();
  ASSERT_TRUE(BallController::instance);
  // The expected heights below are counted from this start: 3.5 becomes 3.13 after one entry and
  // 2.76 after two.
  ASSERT_EQ(BallController::instance->min_height, 3.5f);
  r.passThrough();
  EXPECT_EQ(r.state(), "Tokyo2");
  EXPECT_FLOAT_EQ(BallController::instance->min_height, 3.5f - 0.37f);
  r.passThrough();
  EXPECT_FLOAT_EQ(BallController::instance->min_height, 3.5f - 0.74f);
  r.run.t.stepSeconds(5.0);
  EXPECT_FLOAT_EQ(BallController::instance->min_height, 3.5f - 0.74f) << "never undone";
}

// Under a tilted parent, so that its own vertical axis is not the world's.
TEST(CameraRotator, TurnsOneDegreeAboutItsOwnVerticalInAFrameOfTwoHundredths) {
  sbtest::TestWorld t(1, 0.02f);
  sb::GameObject& parent = t.world.createObject("Parent");
  parent.transform().setRotation(glm::angleAxis(glm::radians(30.0f), sb::Vec3(1.0f, 0.0f, 0.0f)));
  sb::GameObject& object = t.world.createObject("Spinner", &parent);
  // A tilt of its own on top of the parent's makes the object's up differ from the parent's up as
  // well as from the world's.
  object.transform().setLocalRotation(glm::angleAxis(glm::radians(20.0f), sb::Vec3(0, 0, 1)));
  object.addComponent<CameraRotator>();
  t.stepFrames(1);  // the first run; this frame turns it too
  const sb::Quat before = object.transform().rotation();
  t.stepFrames(1);
  const sb::Quat after = object.transform().rotation();
  const sb::Vec3 up = before * sb::Vec3(0, 1, 0);
  EXPECT_LT(glm::distance(after * sb::Vec3(0, 1, 0), up), 1e-5f) << "turned about its own up";
  // Forward is at right angles to the axis of the turn, so the angle between the two forwards is
  // the whole turn, 1 degree in 0.02 s or 50 a second. The clamp keeps a dot product rounded past
  // 1 from making acos return NaN.
  const float turned = glm::degrees(std::acos(
      std::clamp(glm::dot(before * sb::Vec3(0, 0, 1), after * sb::Vec3(0, 0, 1)), -1.0f, 1.0f)));
  EXPECT_NEAR(turned, 1.0f, 1e-3f);
  // Clockwise seen from above its own up, as positive turns about +y go (+z towards +x).
  const sb::Vec3 sideways = glm::cross(before * sb::Vec3(0, 0, 1), after * sb::Vec3(0, 0, 1));
  // acos gives no direction, so the sign comes from the cross product: +z turned towards +x gives
  // a vector along +y, the object's up.
  EXPECT_GT(glm::dot(sideways, up), 0.0f);
}

}  // namespace
