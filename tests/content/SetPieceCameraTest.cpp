// The looks the camera set pieces play on scene 0's main camera, as the scene builds them: each
// runs on from where the one before it leaves the camera, comes home exactly, keeps the car in
// the picture, and leaves the lighting's sky states alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/animation/Animator.h"
#include "run/CameraFollow.h"
#include "vehicle/CarSelect.h"

namespace {

struct Camera {
  Camera() {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.loadScene(content::kRunScene);
    t.stepSeconds(1.0);  // the car settled on its start spot
    object = t.world.findWithTag("MainCamera");
    for (const auto& c : object->components())
      if (auto* a = dynamic_cast<sb::Animator*>(c.get())) {
        if (a->hasState("DoubleLoop"))
          looks = a;
        else if (a->hasState("Night"))
          sky = a;
      }
    car = CarSelect::instance->CarArray[CarSelect::instance->selected_car].get();
    restOffset = offset();
    restTurn = object->transform().rotation();
  }
  sb::Vec3 offset() const { return object->transform().position() - car->transform().position(); }
  sb::Quat turn() const { return object->transform().rotation(); }
  // Degrees between the line of sight and the line to the car.
  float offCentre() const {
    const sb::Vec3 toCar =
        glm::normalize(car->transform().position() - object->transform().position());
    return glm::degrees(
        std::acos(std::clamp(glm::dot(toCar, object->transform().forward()), -1.0f, 1.0f)));
  }
  // Plays `state` and runs it for `seconds`, noting how far off the middle the car gets.
  void run(const char* state, double seconds) {
    looks->play(state);
    const double until = t.world.time().time + seconds;
    while (t.world.time().time < until - 1e-6) {
      t.stepFrames(1);
      widest = std::max(widest, offCentre());
    }
  }

  sbtest::TestWorld t;
  sb::GameObject* object = nullptr;
  sb::Animator* looks = nullptr;
  sb::Animator* sky = nullptr;
  const sb::GameObject* car = nullptr;
  sb::Vec3 restOffset{0.0f};
  sb::Quat restTurn;
  float widest = 0.0f;
};

struct LookCase {
  const char* look;
  double heldFor;  // until the set piece plays the return
  const char* back;
};

class Looks : public testing::TestWithParam<LookCase> {};

TEST_P(Looks, RunIntoTheirReturnsComeHomeExactlyAndKeepTheCarInThePicture) {
  const LookCase& c = GetParam();
  Camera cam;
  ASSERT_TRUE(cam.looks && cam.looks->hasState(c.look) && cam.looks->hasState(c.back));
  cam.run(c.look, c.heldFor);
  EXPECT_GT(glm::distance(cam.offset(), cam.restOffset), 1.0f)
      << c.look << " kept the camera still";
  const sb::Vec3 heldOffset = cam.offset();
  const sb::Quat heldTurn = cam.turn();

  // The return starts where the look was left: no jump in the frame it begins.
  cam.looks->play(c.back);
  cam.t.stepFrames(2);
  EXPECT_LT(glm::distance(cam.offset(), heldOffset), 0.15f) << c.back;
  EXPECT_GT(std::abs(glm::dot(cam.turn(), heldTurn)), std::cos(glm::radians(1.0f))) << c.back;

  cam.run(c.back, 5.0);
  EXPECT_FALSE(cam.looks->isPlaying());
  EXPECT_LT(glm::distance(cam.offset(), cam.restOffset), 1e-3f) << c.back << " left it off home";
  EXPECT_EQ(cam.turn(), cam.restTurn) << c.back;
  EXPECT_LT(cam.widest, 25.0f) << c.look << " lost the car out of the picture";
}

INSTANTIATE_TEST_SUITE_P(SetPieceCamera, Looks,
                         testing::Values(LookCase{"DoubleLoop", 3.0, "DoubleLoopRewind"},
                                         LookCase{"Transaction", 3.0, "TransactionGoNormal"},
                                         LookCase{"XGames", 7.0, "XGamesRewind"},
                                         LookCase{"Tokyo", 4.0, "Tokyo2"}),
                         [](const testing::TestParamInfo<LookCase>& p) {
                           return std::string(p.param.look);
                         });

TEST(SetPieceCamera, ALookLeavesAFadeOfTheSkyPlaying) {
  Camera cam;
  ASSERT_TRUE(cam.sky) << "the lighting's states are on the camera too";
  EXPECT_FALSE(cam.sky->hasState("DoubleLoop"));
  cam.sky->play("Night");
  cam.t.stepSeconds(0.5);
  cam.looks->play("DoubleLoop");
  cam.t.stepSeconds(0.5);
  EXPECT_TRUE(cam.sky->isPlaying());
  EXPECT_EQ(cam.sky->currentState(), "Night");
  EXPECT_EQ(cam.looks->currentState(), "DoubleLoop");
}

TEST(SetPieceCamera, AFrozenCameraStaysWhereItStopped) {
  Camera cam;
  CameraFollow::instance->gameOver = true;  // as the player body leaves it when the car falls
  const sb::Vec3 at = cam.object->transform().position();
  cam.looks->play("XGames");
  cam.t.stepSeconds(2.0);
  EXPECT_EQ(cam.object->transform().position(), at);
  EXPECT_EQ(cam.turn(), cam.restTurn);
}

}  // namespace
