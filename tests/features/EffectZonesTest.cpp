// The effect zones under real physics: a car body driven through their trigger
// volumes, one physics step a frame.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "features/BlueEffect.h"
#include "features/GoDownEffect.h"
#include "features/GoUpEffect.h"
#include "features/LongDrift.h"
#include "features/LongDriftCancel.h"
#include "features/LongTurn.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "features/SlowDown.h"
#include "features/ZoneRig.h"

namespace {

using zonetest::ZoneRig;

constexpr float kLifted = 9999999.0f;

void expectVecNear(const sb::Vec3& a, const sb::Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Two pads laid so that the boosted car reaches the second a second after the first.
TEST(NITRO, TwoPadsASecondApartBoostTwiceAndTheFirstRestoreEndsTheLift) {
  ZoneRig r;
  constexpr float kSpeed = 8.0f;  // squared 64: under the cap before the first boost
  r.zone<NITRO>({4.0f, 0.0f, 0.0f});
  r.zone<NITRO>({4.0f + kSpeed * 1.3f, 0.0f, 0.0f});
  r.send({kSpeed, 0.0f, 0.0f});

  const int first = r.framesUntil([&] { return r.controller->max_speed == kLifted; });
  ASSERT_GE(first, 0) << "the first pad never lifted the cap";
  const double firstAt = r.t.world.time().time;
  EXPECT_NEAR(r.velocity().x, kSpeed * 1.3f, 1e-3f);
  const float once = r.velocity().x;
  const int second = r.framesUntil([&] { return r.velocity().x > once * 1.1f; });
  ASSERT_GE(second, 0) << "the second pad never boosted";
  EXPECT_NEAR(r.t.world.time().time - firstAt, 1.0, 0.03);
  EXPECT_NEAR(r.velocity().x, once * 1.3f, 1e-3f);
  EXPECT_EQ(r.controller->max_speed, kLifted);

  // The first pad's restore, 2 s after it, ends the lift although the second pad's is pending.
  while (r.t.world.time().time < firstAt + 2.0 - 0.03) {
    r.t.stepFrames(1);
    ASSERT_EQ(r.controller->max_speed, kLifted) << "at " << r.t.world.time().time - firstAt;
  }
  r.t.stepSeconds(0.06);
  EXPECT_EQ(r.controller->max_speed, 100.0f);
  r.t.stepSeconds(1.5);
  EXPECT_EQ(r.controller->max_speed, 100.0f);
  // Back under the cap, the controller's damping has taken the boosts off again.
  EXPECT_LE(glm::dot(r.velocity(), r.velocity()), 100.0f);
}

TEST(Mine, ThrowsAFallingCarUpAtExactlyTenAndIsGoneAtOnce) {
  ZoneRig r;
  Mine& mine = r.zone<Mine>({3.0f, -1.0f, 0.0f});
  sb::Ref<sb::GameObject> mineObject(mine.gameObject());
  r.send({6.0f, -4.0f, 1.5f});
  const int hit = r.framesUntil([&] { return !mineObject->activeSelf(); });
  ASSERT_GE(hit, 0) << "the car never touched the mine";
  const double hitAt = r.t.world.time().time;
  // Up at 10 whatever it was falling at; the horizontal velocity kept.
  EXPECT_EQ(r.velocity().y, 10.0f);
  EXPECT_NEAR(r.velocity().x, 6.0f, 1e-4f);
  EXPECT_NEAR(r.velocity().z, 1.5f, 1e-4f);
  EXPECT_EQ(r.controller->max_speed, kLifted);
  ASSERT_TRUE(mineObject) << "the mine hides, for its piece to come back with it armed";

  // The mine is gone from the road, yet the cap comes back 2 s after the hit.
  r.t.stepSeconds(2.0 - 0.04 - (r.t.world.time().time - hitAt));
  EXPECT_EQ(r.controller->max_speed, kLifted);
  r.t.stepSeconds(0.08);
  EXPECT_EQ(r.controller->max_speed, 100.0f);
}

TEST(Mine, KeepsTheThrowItGaveInTemp) {
  ZoneRig r;
  sb::GameObject& holder = r.t.world.createObject("Holder");
  holder.transform().setPosition({0.0f, 50.0f, 0.0f});  // clear of the car: entered by hand
  holder.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(1.0f), true);
  Mine& mine = holder.addComponent<Mine>();
  r.t.stepFrames(1);
  r.car->setVelocity({2.0f, -7.0f, -3.0f});
  mine.triggerEntered(r.car->gameObject());
  EXPECT_EQ(mine.temp, sb::Vec3(2.0f, 10.0f, -3.0f));
  EXPECT_EQ(r.velocity(), sb::Vec3(2.0f, 10.0f, -3.0f));
}

TEST(SlowDown, LeavingTheStripTakesFifteenPercentOffOnce) {
  ZoneRig r;
  r.zone<SlowDown>({3.0f, 0.0f, 0.0f});
  const sb::Vec3 v0(5.0f, 0.5f, -1.0f);
  r.send(v0);
  // Inside the strip nothing changes; it acts as the car leaves.
  const int left = r.framesUntil([&] { return r.velocity().x < v0.x - 1e-3f; });
  ASSERT_GE(left, 0) << "the car never left the strip";
  expectVecNear(r.velocity(), v0 * 0.85f);
  r.t.stepSeconds(1.0);
  expectVecNear(r.velocity(), v0 * 0.85f);
}

TEST(SlowDown, AnyBodyLeavingTheStripSlowsTheCar) {
  ZoneRig r;
  r.zone<SlowDown>({3.0f, 0.0f, 20.0f});  // far off the car's own way
  sb::RigidBody& other = r.body("Other", {0.0f, 0.0f, 20.0f});
  const sb::Vec3 v0(-2.0f, 0.0f, 0.0f);
  r.send(v0);
  other.setVelocity({6.0f, 0.0f, 0.0f});
  r.t.stepSeconds(1.5);
  expectVecNear(r.velocity(), v0 * 0.85f);
  EXPECT_GT(other.transform().position().x, 5.0f) << "the other body is through the strip";
}

// The three markers, each under a parent turned a quarter about +z (the parent's up is the
// world's -x) and moved off the origin, so that the parent's frame and the world's differ.
struct MarkerCase {
  const char* name;
  sb::Vec3 worldShift;
  bool parentFrame;  // temp1 holds the new place in the parent's frame, else in the world's
};

class Markers : public testing::TestWithParam<MarkerCase> {};

template <class T>
void checkMarker(const MarkerCase& c) {
  ZoneRig r;
  sb::GameObject& parent = r.t.world.createObject("Parent");
  parent.transform().setPositionAndRotation(
      {0.0f, 0.0f, 30.0f}, glm::angleAxis(glm::radians(90.0f), sb::Vec3(0.0f, 0.0f, 1.0f)));
  T& marker = r.zone<T>({0.0f, -4.0f, -30.0f}, &parent);  // world (4, 0, 0), on the car's way
  const sb::Vec3 start = marker.transform().position();
  ASSERT_NEAR(start.x, 4.0f, 1e-4f);
  r.send({6.0f, 0.0f, 0.0f});
  ASSERT_GE(r.framesUntil([&] { return marker.triggered; }), 0) << c.name << " never entered";
  expectVecNear(marker.transform().position(), start + c.worldShift);
  expectVecNear(marker.temp1,
                c.parentFrame ? marker.transform().localPosition() : marker.transform().position());

  // A second body, from above, through the volume where it now is: no further move.
  const sb::Vec3 moved = marker.transform().position();
  sb::RigidBody& second = r.body("Second", moved + sb::Vec3(0.0f, 4.0f, 0.0f));
  r.t.stepFrames(1);
  second.setVelocity({0.0f, -6.0f, 0.0f});
  r.t.stepSeconds(1.5);
  EXPECT_LT(second.transform().position().y, moved.y - 2.0f) << c.name << ": not through";
  expectVecNear(marker.transform().position(), moved);
}

TEST_P(Markers, TheFirstEntryMovesTheMarkerOnceByItsShift) {
  const MarkerCase& c = GetParam();
  const std::string name = c.name;
  if (name == "GoUpEffect") checkMarker<GoUpEffect>(c);
  if (name == "GoDownEffect") checkMarker<GoDownEffect>(c);
  if (name == "BlueEffect") checkMarker<BlueEffect>(c);
}

INSTANTIATE_TEST_SUITE_P(
    EffectZones, Markers,
    testing::Values(MarkerCase{"GoUpEffect", {-14.0f, 0.0f, 0.0f}, true},  // the parent's up
                    MarkerCase{"GoDownEffect", {0.0f, -14.0f, 0.0f}, false},
                    MarkerCase{"BlueEffect", {-0.2f, 0.0f, 0.0f}, false}),
    [](const testing::TestParamInfo<MarkerCase>& p) { return std::string(p.param.name); });

TEST(GoUpEffect, KeepsTheNewPositionInItsParentsFrame) {
  ZoneRig r;
  sb::GameObject& parent = r.t.world.createObject("Parent");
  parent.transform().setPosition({0.0f, 5.0f, 0.0f});
  GoUpEffect& up = r.zone<GoUpEffect>({2.0f, -5.0f, 0.0f}, &parent);
  up.triggerEntered(r.car->gameObject());
  EXPECT_EQ(up.temp1, sb::Vec3(2.0f, 9.0f, 0.0f));
  EXPECT_EQ(up.transform().localPosition(), sb::Vec3(2.0f, 9.0f, 0.0f));
}

// A drift the wheel component started, and the moment its grip came back.
struct DriftWatch {
  ZoneRig& r;
  double endedAt = -1.0;
  void runFor(double seconds) {
    const double until = r.t.world.time().time + seconds;
    while (r.t.world.time().time < until - 1e-6) {
      r.t.stepFrames(1);
      if (endedAt < 0.0 && !r.wheels->isDrifting) endedAt = r.t.world.time().time;
    }
  }
};

TEST(LongTurn, AHandbrakeDriftStartedInsideLastsTwoTenthsLonger) {
  ZoneRig r;
  r.zone<LongTurn>({3.0f, 0.0f, 0.0f}, nullptr, sb::Vec3(3.0f, 4.0f, 4.0f));
  r.send({5.0f, 0.0f, 0.0f});
  ASSERT_GE(r.framesUntil([&] { return r.controller->max_drift_time > 1.0f; }), 0);
  EXPECT_FALSE(r.wheels->isDrifting);
  EXPECT_FALSE(r.wheels->isInvoking("GoNormal")) << "entering without a drift sets no timer";
  EXPECT_FLOAT_EQ(r.controller->max_drift_time, 1.2f);
  r.car->setVelocity(sb::Vec3(0.0f));  // parked inside the turn
  r.wheels->HandBrake();
  const double brakedAt = r.t.world.time().time;
  DriftWatch w{r};
  w.runFor(1.5);
  EXPECT_NEAR(w.endedAt - brakedAt, 1.2, 0.021);

  r.car->setVelocity({5.0f, 0.0f, 0.0f});
  r.t.stepSeconds(1.5);
  EXPECT_FLOAT_EQ(r.controller->max_drift_time, 1.0f) << "leaving takes the 0.2 s off again";
}

TEST(LongTurn, EnteringADriftWithATenthLeftEndsItTwoSecondsAfterTheEntry) {
  ZoneRig r;
  r.zone<LongTurn>({10.0f, 0.0f, 0.0f});
  r.t.stepFrames(1);
  r.wheels->HandBrake();
  const double brakedAt = r.t.world.time().time;
  r.t.stepSeconds(0.9);
  ASSERT_TRUE(r.wheels->isDrifting);
  // Into the turn with a tenth of the drift left.
  r.car->transform().setPosition({10.0f, 0.0f, 0.0f});
  ASSERT_GE(r.framesUntil([&] { return r.controller->max_drift_time > 1.0f; }, 3), 0);
  const double enteredAt = r.t.world.time().time;
  EXPECT_NEAR(enteredAt - brakedAt, 0.92, 0.03);
  DriftWatch w{r};
  w.runFor(2.5);
  EXPECT_NEAR(w.endedAt - enteredAt, 2.0, 0.021);
}

TEST(LongDrift, HoldsTheDriftGripWithNoEndUntilTheCancelZone) {
  ZoneRig r;
  r.zone<LongDrift>({3.0f, 0.0f, 0.0f});
  r.zone<LongDriftCancel>({3.0f + 6.0f * 4.0f, 0.0f, 0.0f});
  r.t.stepFrames(1);
  r.wheels->HandBrake();  // its end would come a second from now
  r.send({6.0f, 0.0f, 0.0f});
  ASSERT_GE(r.framesUntil([&] { return !r.wheels->isInvoking("GoNormal"); }, 60), 0)
      << "the long drift left the handbrake's end pending";
  EXPECT_TRUE(r.wheels->isDrifting);
  r.t.stepSeconds(2.0);
  EXPECT_TRUE(r.wheels->isDrifting) << "a long drift has no end of its own";
  // On until the car's nose is in the cancel zone, and off as soon as the zone sees it.
  const float cancelFace = 3.0f + 24.0f - 0.5f;
  const int cancelled = r.framesUntil([&] { return !r.wheels->isDrifting; });
  ASSERT_GE(cancelled, 0);
  const float nose = r.car->transform().position().x + 1.0f;
  EXPECT_GT(nose, cancelFace);
  EXPECT_LT(nose, cancelFace + 1.0f);
}

TEST(LongDrift, ALongTurnGivesTheLongDriftAnEndTwoSecondsOn) {
  ZoneRig r;
  r.zone<LongDrift>({3.0f, 0.0f, 0.0f});
  r.zone<LongTurn>({3.0f + 12.0f, 0.0f, 0.0f});
  r.send({6.0f, 0.0f, 0.0f});
  double turnAt = -1.0;
  DriftWatch w{r};
  for (int f = 0; f < 300; ++f) {
    r.t.stepFrames(1);
    if (turnAt < 0.0 && r.controller->max_drift_time > 1.0f) turnAt = r.t.world.time().time;
    if (turnAt > 0.0 && w.endedAt < 0.0 && !r.wheels->isDrifting) w.endedAt = r.t.world.time().time;
  }
  ASSERT_GT(turnAt, 0.0);
  EXPECT_NEAR(w.endedAt - turnAt, 2.0, 0.021);
}

TEST(LongDriftCancel, WithNoLongDriftItEndsAHandbrakeDriftEarly) {
  ZoneRig r;
  r.zone<LongDriftCancel>({3.0f, 0.0f, 0.0f});
  r.t.stepFrames(1);
  r.wheels->HandBrake();
  const double brakedAt = r.t.world.time().time;
  r.send({8.0f, 0.0f, 0.0f});
  ASSERT_GE(r.framesUntil([&] { return !r.wheels->isDrifting; }, 50), 0);
  EXPECT_LT(r.t.world.time().time - brakedAt, 0.5) << "normal grip only at the drift's own end";
}

// No car and no wheel component in their slots (a test world of road pieces only): the zones
// have nothing to act on and do nothing.
TEST(EffectZones, WithEmptySlotsTheyLeaveEverythingAlone) {
  sbtest::TestWorld t(1, 0.02f);
  sb::GameObject& body = t.world.createObject("Body");
  sb::GameObject& zone = t.world.createObject("Zone");
  auto& nitro = zone.addComponent<NITRO>();
  auto& slow = zone.addComponent<SlowDown>();
  auto& drift = zone.addComponent<LongDrift>();
  auto& cancel = zone.addComponent<LongDriftCancel>();
  auto& turn = zone.addComponent<LongTurn>();
  for (sb::Component* c :
       std::initializer_list<sb::Component*>{&nitro, &slow, &drift, &cancel, &turn}) {
    c->triggerEntered(body);
    c->triggerLeft(body);
  }
  t.stepSeconds(2.5);
  SUCCEED();
}

}  // namespace
