// The achievement volumes where the road templates carry them, entered by car 0 driving the piece
// under real physics, awarding through the gateway.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "achievements/AchievementsFixture.h"
#include "achievements/FinishTutorial.h"
#include "content/cars/Cars.h"
#include "content/road/RoadPieces.h"
#include "content/road/RoadTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "vehicle/SimpleCarController.h"

namespace {

using achtest::Recorder;
using achtest::sameKey;
using road::Piece;

// Away from the road scene 0 lays, so nothing but the piece is in the car's way.
const sb::Vec3 kAway{-400.0f, 150.0f, 400.0f};

// Car 0 at full gas from just past the first point of `line`, steering in its own frame for the
// line a few metres ahead (so it holds on upside down in a loop). Returns the frames driven:
// until `done` holds or `frames` have gone.
int drive(sbtest::TestWorld& t, const std::vector<sb::Vec3>& line, const sb::Vec3& up, int frames,
          const std::function<bool(const sb::GameObject& car)>& done) {
  const sb::Vec3 heading = glm::normalize(line[1] - line[0]);
  auto& car = t.world.instantiate(content::carTemplate(0), line[0] + up * 0.85f + heading * 2.2f,
                                  glm::quatLookAt(-heading, up));
  auto& controller = *car.getComponent<SimpleCarController>();
  t.stepSeconds(0.5);
  controller.Accelerate();
  controller.Acclerate = true;
  std::size_t at = 0;
  int f = 0;
  for (; f < frames && !done(car); ++f) {
    const sb::Vec3 p = car.transform().position();
    while (at + 1 < line.size() &&
           glm::distance(line[at + 1], p) < glm::distance(line[at], p) + 0.01f)
      ++at;
    std::size_t ahead = at;
    while (ahead + 1 < line.size() && glm::distance(line[ahead], p) < 4.0f) ++ahead;
    const sb::Vec3 local = glm::inverse(car.transform().rotation()) * (line[ahead] - p);
    controller.m_horizontalInput =
        std::clamp(2.5f * local.x / std::max(1.0f, glm::length(local)), -1.0f, 1.0f);
    t.stepFrames(1);
  }
  t.world.destroy(car);
  t.stepFrames(1);
  return f;
}

std::vector<sb::Vec3> centreLine(const road::PieceShape& shape, const sb::Vec3& at) {
  std::vector<sb::Vec3> line;
  for (const road::Station& s : shape.sections.front()) line.push_back(at + s.center);
  return line;
}

// Straight on from the entry, over the filled corner and towards its tip, as a car does that
// swings wide instead of taking the turn.
std::vector<sb::Vec3> wideOfTheTurn(const road::PieceShape& shape, const sb::Vec3& at) {
  const road::Box& spot = shape.awards.front().box;
  const sb::Vec3 tip(spot.center.x + spot.size.x * 0.5f, shape.join.entry.y,
                     spot.center.z + spot.size.z * 0.5f);
  return {at + shape.join.entry, at + tip + (tip - shape.join.entry) * 0.5f};
}

struct Case {
  Piece piece;
  road::Award award;
  std::int32_t id;
  const char* key;  // where the unlock is stored; none for the secret
  std::int32_t stored;
  std::vector<sb::Vec3> (*line)(const road::PieceShape&, const sb::Vec3&);
};

const Case kCases[] = {
    {Piece::Small_Jump, road::Award::Jump, 4, keys::OwnedAchiv[0], 11, &centreLine},
    {Piece::Double_loop, road::Award::Loop, 7, keys::OwnedAchiv[1], 2, &centreLine},
    {Piece::DriftZone, road::Award::Drift, 11, keys::OwnedAchiv[1], 11, &centreLine},
    {Piece::XGames, road::Award::Vert, 13, keys::OwnedAchiv[1], 17, &centreLine},
    {Piece::TurnRightPlatform, road::Award::Secret, 20, nullptr, 0, &wideOfTheTurn},
};

const char* nameOf(const Case& c) { return road::nameOf(c.piece); }

TEST(RoadAwards, EachVolumeSitsOnItsPieceAndNowhereElse) {
  for (int i = 0; i < road::kPieceCount; ++i) {
    const auto piece = static_cast<Piece>(i);
    const road::PieceShape shape = road::buildPiece(piece);
    const Case* c = nullptr;
    for (const Case& k : kCases)
      if (k.piece == piece) c = &k;
    if (!c) {
      EXPECT_TRUE(shape.awards.empty()) << road::nameOf(piece);
      continue;
    }
    ASSERT_EQ(shape.awards.size(), 1u) << road::nameOf(piece);
    EXPECT_EQ(shape.awards[0].award, c->award) << road::nameOf(piece);
  }
}

// Driving the piece once awards its id once; a second car through the same volume finds the id
// unlocked and adds nothing (the stored product keeps its prime once).
TEST(RoadAwards, DrivingThePieceAwardsItsIdOnceAndAskFirstKeepsItOnce) {
  const road::RoadKit kit = road::makeRoadKit();
  for (const Case& c : kCases) {
    sbtest::TestWorld t;
    t.loadScene(content::kRunScene);
    auto& control = *achtest::AchievementsControl::Instance;
    std::vector<std::string> log;
    Recorder r("r", log);
    control.AddObserver(r);
    const road::PieceShape shape = road::buildPiece(c.piece);
    t.world.instantiate(kit[c.piece], kAway, sb::kIdentity);
    t.stepSeconds(0.5);
    EXPECT_TRUE(log.empty()) << nameOf(c) << ": awarded with nobody there";

    const std::vector<sb::Vec3> line = c.line(shape, kAway);
    const sb::Vec3 up = shape.sections.front().front().up;
    const int took =
        drive(t, line, up, 12 * 60, [&](const sb::GameObject&) { return !log.empty(); });
    EXPECT_EQ(log, std::vector<std::string>{"r update " + std::to_string(c.id)}) << nameOf(c);
    EXPECT_TRUE(FinishTutorial::CheckAchievements(c.id)) << nameOf(c);
    for (int id = 0; id <= 20; ++id)
      if (id != c.id) {
        EXPECT_FALSE(control.ShowAchievementsState(id)) << nameOf(c) << " " << id;
      }
    for (const char* key : keys::OwnedAchiv)
      EXPECT_EQ(t.store().getInt(key), sameKey(key, c.key) ? c.stored : 1)
          << nameOf(c) << " " << key;

    drive(t, line, up, took + 60, [](const sb::GameObject&) { return false; });
    EXPECT_EQ(log.size(), 1u) << nameOf(c) << ": awarded again";
    if (c.key) {
      EXPECT_EQ(t.store().getInt(c.key), c.stored) << nameOf(c);
    }
    control.RemoveObserver(r);
  }
}

// The hidden spot is hidden: a car that takes the turn on its line never finds it.
TEST(RoadAwards, TakingTheTurnOnItsLineMissesTheHiddenSpot) {
  const road::RoadKit kit = road::makeRoadKit();
  sbtest::TestWorld t;
  t.loadScene(content::kRunScene);
  const road::PieceShape shape = road::buildPiece(Piece::TurnRightPlatform);
  t.world.instantiate(kit[Piece::TurnRightPlatform], kAway, sb::kIdentity);
  const std::vector<sb::Vec3> line = centreLine(shape, kAway);
  bool through = false;
  drive(t, line, shape.sections.front().front().up, 6 * 60, [&](const sb::GameObject& car) {
    through = glm::distance(car.transform().position(), line.back()) < 2.0f;
    return through;
  });
  EXPECT_TRUE(through) << "the car did not get round the turn";
  EXPECT_FALSE(FinishTutorial::CheckAchievements(20));
}

}  // namespace
