// What the driver bot reads of the road beside it: for any point, beside() gives the nearest of
// the line's half-metre points ahead exactly as reading every one of them would, over the set
// pieces whose lines jump (the small jump's gap, the fork's branches) and stand on end (the
// loops), while the bot drives them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "autopilot/DriverBot.h"
#include "autopilot/RoadAhead.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/core/World.h"
#include "run/GameScript.h"
#include "track/RoadLine.h"
#include "track/StartAt.h"
#include "vehicle/CarSelect.h"

namespace {

struct Found {
  bool beside = false;
  float along = 0.0f, right = 0.0f;
  bool operator==(const Found& o) const {
    // Bit for bit: the bot's choices turn on the last bit.
    return beside == o.beside && (!beside || (std::memcmp(&along, &o.along, sizeof along) == 0 &&
                                              std::memcmp(&right, &o.right, sizeof right) == 0));
  }
};

// Every half metre up to `sight`: the nearest point seen from above within 4 m, no more than 3 m
// above or below, and at the car's own place not more than 2.5 m behind it.
Found everyPoint(sb::World& world, const RoadAhead& road, const sb::Vec3& point, float sight) {
  Found found;
  float best = 4.0f;
  for (float d = 0.0f; d <= sight; d += 0.5f) {
    sb::Vec3 tangent;
    const sb::Vec3 at = road.pointAhead(world, d, &tangent);
    const sb::Vec3 flat(tangent.x, 0.0f, tangent.z);
    if (glm::length(flat) < 1e-3f) continue;
    const sb::Vec3 ahead = glm::normalize(flat), off = point - at;
    const float distance = glm::length(sb::Vec3(off.x, 0.0f, off.z));
    if (std::abs(off.y) > 3.0f || distance >= best) continue;
    const float past = glm::dot(off, ahead);
    if (d == 0.0f && past < -2.5f) continue;
    best = distance;
    found.along = d + past;
    found.right = glm::dot(off, sb::Vec3(ahead.z, 0.0f, -ahead.x));
  }
  found.beside = best < 4.0f;
  return found;
}

Found besideOf(sb::World& world, const RoadAhead& road, const sb::Vec3& point, float sight) {
  Found found;
  found.beside = road.beside(world, point, sight, found.along, found.right);
  return found;
}

class RoadAheadBeside : public ::testing::TestWithParam<StartAt::Piece> {};

TEST_P(RoadAheadBeside, FindsWhatReadingEveryPointFinds) {
  sbtest::TestWorld t;
  t.world.addSystem<StartAt>(GetParam());
  t.world.addSystem<DriverBot>();
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.loadScene(content::kRunScene);
  while (!GameScript::instance->gameStart) t.stepFrames(1);

  int compared = 0, besideCount = 0, failures = 0;
  for (int look = 0; look < 60 && !GameScript::instance->gameOver; ++look) {
    t.stepFrames(20);
    const sb::GameObject& car = *CarSelect::instance->CarArray[CarSelect::instance->selected_car];
    const sb::Vec3 f = car.transform().forward();
    const sb::Vec3 heading(f.x, 0.0f, f.z);
    if (glm::length(heading) < 1e-3f) continue;
    RoadAhead road;
    if (!road.locate(t.world, car.transform().position(), glm::normalize(heading))) continue;
    // Points round the line: on it, near the 4 m edge on both sides, far off, above and below
    // the 3 m band, at distances off the half metres, past the sight.
    for (float d = -3.1f; d < 34.0f; d += 0.7f) {
      sb::Vec3 tangent;
      const sb::Vec3 at = road.pointAhead(t.world, std::max(0.0f, d), &tangent);
      const sb::Vec3 flat(tangent.x, 0.0f, tangent.z);
      if (glm::length(flat) < 1e-3f) continue;
      const sb::Vec3 ahead = glm::normalize(flat), right(ahead.z, 0.0f, -ahead.x);
      for (float side : {-9.0f, -4.3f, -3.97f, -1.6f, 0.0f, 0.8f, 3.99f, 4.4f}) {
        for (float up : {0.0f, 2.9f, -3.3f}) {
          const sb::Vec3 point = at + ahead * std::min(0.0f, d) + right * side + sb::Vec3(0, up, 0);
          for (float sight : {16.0f, 26.0f, 30.5f}) {
            const Found want = everyPoint(t.world, road, point, sight);
            const Found got = besideOf(t.world, road, point, sight);
            ++compared;
            besideCount += want.beside;
            if (!(got == want) && ++failures <= 5)
              ADD_FAILURE() << "at " << t.world.time().time << " s, " << d << " m ahead, " << side
                            << " m right, " << up << " m up, sight " << sight << ": beside "
                            << got.beside << " " << got.along << " " << got.right
                            << ", every point " << want.beside << " " << want.along << " "
                            << want.right;
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, 0) << "of " << compared;
  // The points did test both answers.
  EXPECT_GT(besideCount, compared / 10);
  EXPECT_LT(besideCount, compared * 9 / 10);
}

std::string pieceName(const ::testing::TestParamInfo<StartAt::Piece>& piece) {
  switch (piece.param) {
    case StartAt::Piece::SmallJump:
      return "SmallJump";
    case StartAt::Piece::DoubleLoop:
      return "DoubleLoop";
    case StartAt::Piece::XGames:
      return "XGames";
    case StartAt::Piece::DriftZone:
      return "DriftZone";
    case StartAt::Piece::Fork:
      return "Fork";
  }
  return "Other";
}

INSTANTIATE_TEST_SUITE_P(SetPieces, RoadAheadBeside,
                         ::testing::Values(StartAt::Piece::SmallJump, StartAt::Piece::DoubleLoop,
                                           StartAt::Piece::XGames, StartAt::Piece::Fork),
                         pieceName);

}  // namespace

namespace {

// A straight lane 10 m long along +x from `from`.
sb::GameObject& layLine(sb::World& world, const sb::Vec3& from) {
  sb::GameObject& piece = world.createObject("Piece");
  auto lanes = std::make_shared<std::vector<RoadLine::Lane>>();
  lanes->push_back({sb::Vec3(0.0f), sb::Vec3(5.0f, 0.0f, 0.0f), sb::Vec3(10.0f, 0.0f, 0.0f)});
  piece.addComponent<RoadLine>().lanes = lanes;
  piece.transform().setPosition(from);
  return piece;
}

// The lane that carries on from another is found again when the road changes between frames:
// a piece laid where the road ended, moved, hidden, shown again.
TEST(RoadAheadJoins, FollowTheRoadAsPiecesAreLaidMovedAndHidden) {
  sbtest::TestWorld t;
  layLine(t.world, sb::Vec3(0.0f));
  t.stepFrames(1);
  RoadAhead road;
  auto twelveAhead = [&] {
    EXPECT_TRUE(road.locate(t.world, sb::Vec3(1.0f, 0.0f, 0.0f), sb::Vec3(1.0f, 0.0f, 0.0f)));
    return road.pointAhead(t.world, 12.0f);
  };
  // Straight on past the end of the road laid.
  EXPECT_EQ(twelveAhead(), sb::Vec3(13.0f, 0.0f, 0.0f));
  sb::GameObject& next = layLine(t.world, sb::Vec3(10.0f, 0.0f, 0.0f));
  next.transform().setRotation(glm::angleAxis(glm::radians(-90.0f), sb::Vec3(0, 1, 0)));
  t.stepFrames(1);
  const sb::Vec3 turned = twelveAhead();
  EXPECT_NEAR(turned.x, 10.0f, 1e-4f);
  EXPECT_NEAR(std::abs(turned.z), 3.0f, 1e-4f);
  next.transform().setPosition(sb::Vec3(10.0f, 2.0f, 0.0f));
  t.stepFrames(1);
  EXPECT_NEAR(twelveAhead().y, 2.0f, 1e-4f);
  next.setActive(false);
  t.stepFrames(1);
  EXPECT_EQ(twelveAhead(), sb::Vec3(13.0f, 0.0f, 0.0f));
  next.setActive(true);
  t.stepFrames(1);
  EXPECT_NEAR(twelveAhead().y, 2.0f, 1e-4f);
}

}  // namespace
