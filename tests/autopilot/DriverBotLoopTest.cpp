// The driver bot at the double loop as the road lays it after a right turn and a short straight,
// with the straight's mine on the loop's joint: it passes the mine and goes round both loops, in
// the narrow car and in 1.5-wide ones.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "autopilot/DriverBot.h"
#include "content/road/RoadPieces.h"
#include "economy/PersistentKeys.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "harness/TestWorld.h"
#include "platform/physics/RigidBody.h"
#include "run/GameScript.h"
#include "track/StartAt.h"
#include "vehicle/CarSelect.h"

namespace {

// How the car comes onto the straight before the loop, 7.5 m short of the joint at 9.2 m/s, as
// it does out of the turn: its heading off the road's (radians) and its place off the middle,
// both to the left positive.
struct Arrival {
  const char* name;
  float heading, across;
};

class DriverBotLoop : public ::testing::TestWithParam<std::tuple<int, Arrival>> {};

// Traced in long runs: the car came off the turn heading out, passed the mine to the side it was
// heading and reached the loop's way in still drifting out, over the rim of the narrowed ribbon;
// or it reached the passing line too late and met the mine.
TEST_P(DriverBotLoop, PassesTheMineOnTheLoopsJointAndGoesRoundTheLoop) {
  const auto& [carIndex, arrival] = GetParam();
  sbtest::TestWorld t;
  t.world.addSystem<StartAt>(StartAt::Piece::DoubleLoop);
  t.world.addSystem<DriverBot>();
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.store().setInt(keys::SelectedCar, carIndex);
  t.loadScene(content::kRunScene);
  t.stepFrames(1);
  sb::GameObject* loop = t.world.find("Double_loop");
  ASSERT_TRUE(loop);
  const road::Join join = road::buildPiece(road::Piece::Double_loop).join;
  const sb::Vec3 joint = loop->transform().position() + join.entry;
  const sb::Vec3 exit = loop->transform().position() + join.exit;

  // Only the straight's mine on the way in: no other mine or pad on the turn and straight.
  sb::Ref<sb::GameObject> mine;
  std::vector<sb::GameObject*> others;
  t.world.forEachComponent([&](sb::Component& c) {
    if (!dynamic_cast<Mine*>(&c) && !dynamic_cast<NITRO*>(&c)) return;
    const float off = glm::distance(c.transform().position(), joint);
    if (dynamic_cast<Mine*>(&c) && off < 0.5f)
      mine = c.gameObject();
    else if (off < 40.0f)
      others.push_back(&c.gameObject());
  });
  ASSERT_TRUE(mine);
  mine->setActive(true);
  for (sb::GameObject* o : others) o->setActive(false);

  while (!GameScript::instance->gameStart) t.stepFrames(1);
  t.stepSeconds(1.0);
  sb::GameObject& car = *CarSelect::instance->CarArray[CarSelect::instance->selected_car];
  const sb::Vec3 h = join.entryHeading, left(-h.z, 0.0f, h.x);
  const sb::Vec3 heading = h * std::cos(arrival.heading) + left * std::sin(arrival.heading);
  car.transform().setPositionAndRotation(
      joint - h * 7.5f + left * arrival.across + sb::Vec3(0.0f, 0.8f, 0.0f),
      glm::quatLookAtLH(heading, sb::Vec3(0, 1, 0)));
  auto* body = car.getComponent<sb::RigidBody>();
  body->setVelocity(heading * 9.2f);
  body->setAngularVelocity(sb::Vec3(0.0f));

  bool metMine = false;
  const double until = t.world.time().time + 30.0;
  while (!GameScript::instance->gameOver && t.world.time().time < until &&
         glm::dot(car.transform().position() - exit, join.exitHeading) < 4.0f) {
    t.stepFrames(1);
    // Met, it is gone at once; passed, it goes with its piece a while later.
    metMine = metMine ||
              (!mine && glm::dot(car.transform().position() - joint, join.entryHeading) < 3.0f);
  }
  const sb::Vec3 p = car.transform().position();
  EXPECT_FALSE(metMine);
  EXPECT_FALSE(GameScript::instance->gameOver) << "fell at " << p.x << " " << p.y << " " << p.z;
  EXPECT_GE(glm::dot(p - exit, join.exitHeading), 4.0f)
      << "stopped at " << p.x << " " << p.y << " " << p.z;
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, DriverBotLoop,
    ::testing::Combine(::testing::Values(0, 7, 13, 20),
                       ::testing::Values(Arrival{"OutLeft", 0.3f, 0.0f},
                                         Arrival{"OutRight", -0.3f, 0.0f},
                                         Arrival{"SlightlyLeft", 0.15f, 0.0f},
                                         Arrival{"SlightlyRight", -0.15f, 0.0f},
                                         Arrival{"AcrossToTheLeft", 0.1f, -0.2f},
                                         Arrival{"AcrossToTheRight", -0.1f, 0.2f},
                                         Arrival{"WideAcrossToTheLeft", 0.15f, -0.5f},
                                         Arrival{"WideAcrossToTheRight", -0.15f, 0.5f})),
    [](const auto& c) {
      return "Car" + std::to_string(std::get<0>(c.param)) + std::get<1>(c.param).name;
    });

}  // namespace
