// The road templates as the scene uses them: real colliders under real physics.

#include <gtest/gtest.h>

#include "content/road/RoadLayout.h"
#include "content/road/RoadTemplates.h"
#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "run/ScoreRig.h"
#include "run/TriggerChecker.h"
#include "track/LeftWay.h"
#include "track/RightWay.h"
#include "vehicle/CarSelect.h"

namespace {

using road::Piece;

// Every piece gets a fresh world, so boxes from an earlier piece cannot disturb the next. The
// shape from buildPiece says where the surface should be, and the physics of the instantiated
// template has to agree with it. Shape coordinates are local to the piece, which is why `at` is
// added to each of them.
TEST(RoadTemplates, BoxesDroppedOnEveryPieceComeToRestOnItsSurface) {
  const road::RoadKit kit = road::makeRoadKit();
  for (int i = 0; i < road::kPieceCount; ++i) {
    const auto piece = static_cast<Piece>(i);
    const road::PieceShape shape = road::buildPiece(piece);
    sbtest::TestWorld t;
    const sb::Vec3 at(100.0f, 10.0f, -50.0f);
    t.world.instantiate(kit[piece], at, sb::kIdentity);
    std::vector<std::pair<sb::GameObject*, sb::Vec3>> boxes;
    for (const road::Section& section : shape.sections) {
      // Level stretches (not up a loop), a few spread along the piece, between two stations.
      std::vector<std::size_t> level;
      // Writing the bound as n + 1 < size keeps an empty section from wrapping below zero. Both
      // ends of a stretch must be level, since the box lands midway between them.
      for (std::size_t n = 0; n + 1 < section.size(); ++n)
        if (section[n].up.y > 0.99f && section[n + 1].up.y > 0.99f) level.push_back(n);
      for (int k = 0; k < 4 && !level.empty(); ++k) {
        // Picks the middles of four equal shares of the level stretches: with 8 of them, k = 0 to
        // 3 gives indices 1, 3, 5 and 7. The largest is size * 7 / 8, so the index stays in range.
        const std::size_t n = level[level.size() * (2 * k + 1) / 8];
        const sb::Vec3 ground = glm::mix(section[n].center, section[n + 1].center, 0.5f);
        sb::GameObject& box = t.world.createObject("Box");
        // The box starts 0.8 above the ground point and should end with its centre 0.25 above it,
        // half its 0.5 side, so it has to fall 0.55 and be stopped by the collider.
        box.transform().setPosition(at + ground + sb::Vec3(0.0f, 0.8f, 0.0f));
        box.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(0.5f));
        box.addComponent<sb::RigidBody>();
        boxes.emplace_back(&box, at + ground);
      }
    }
    // Without a box the checks below would loop over nothing and the piece would pass untested.
    ASSERT_FALSE(boxes.empty()) << road::nameOf(piece);
    t.stepSeconds(1.5);
    // Resting on the road (a box on a ramp sits a little off its drop point).
    for (const auto& [box, ground] : boxes)
      EXPECT_NEAR(box->transform().position().y, ground.y + 0.25f, 0.12f)
          << road::nameOf(piece) << " at " << ground.x << " " << ground.z;
  }
}

// Two copies of each piece are placed, 200 apart: the first is examined for items and scoring
// volume, the second shows whether meshes are shared between copies.
TEST(RoadTemplates, PiecesCarryTheirHiddenItemsAScoringVolumeAndSharedMeshes) {
  const road::RoadKit kit = road::makeRoadKit();
  struct Case {
    Piece piece;
    std::size_t items;
  };
  const Case cases[] = {{Piece::HorizontalPlatform, 3},
                        {Piece::VerticalPlatform, 3},
                        {Piece::LRigt, 3},
                        {Piece::TurnRightInvertPlatform, 2},
                        {Piece::TurnRightPlatform, 2},
                        {Piece::Double_loop, 1},
                        {Piece::DriftZone, 1},
                        {Piece::Small_Jump, 1},
                        {Piece::XGames, 1},
                        {Piece::LInvertRight, 3}};
  for (const Case& c : cases) {
    sbtest::TestWorld t;
    sb::GameObject& a = t.world.instantiate(kit[c.piece], sb::Vec3(0.0f), sb::kIdentity);
    sb::GameObject& b =
        t.world.instantiate(kit[c.piece], sb::Vec3(0.0f, 0.0f, -200.0f), sb::kIdentity);
    // Strictly more children than items: at least one further child must exist, and the item
    // indices used below are then in range.
    ASSERT_GT(a.childCount(), c.items) << road::nameOf(c.piece);
    for (std::size_t k = 0; k < c.items; ++k) {
      EXPECT_FALSE(a.child(k).activeSelf()) << road::nameOf(c.piece) << " item " << k;
      sb::BoxCollider* box = a.child(k).getComponentInChildren<sb::BoxCollider>();
      bool trigger = box && box->isTrigger();
      if (!box) {
        a.child(k).setActive(true);  // coins: sphere volumes on their children
        trigger = a.child(k).childCount() > 0;
      }
      EXPECT_TRUE(trigger) << road::nameOf(c.piece) << " item " << k;
    }
    auto* volume = a.getComponent<sb::BoxCollider>();
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_TRUE(a.getComponent<TriggerChecker>());
    // The mesh pointers are compared, not their contents, so two equal but separately built meshes
    // would fail.
    const auto* ra = a.getComponentInChildren<sb::MeshCollider>();
    const auto* rb = b.getComponentInChildren<sb::MeshCollider>();
    // A straight is driven on as a box alone; a piece with a mesh shares it between copies.
    ASSERT_EQ(ra == nullptr, rb == nullptr) << road::nameOf(c.piece);
    if (ra)
      EXPECT_EQ(ra->mesh().get(), rb->mesh().get()) << road::nameOf(c.piece);
    else
      EXPECT_TRUE(a.findChild("Road")->getComponentInChildren<sb::BoxCollider>())
          << road::nameOf(c.piece);
  }
}

// The spawner is put in the state it has after laying a fork at `at`, then a moving body enters
// one branch. SpawnLeft and SpawnRight are not called here; the branch's own trigger has to make
// the road go on.
TEST(RoadTemplates, DrivingIntoAForkBranchLaysTheRoadOnFromThatBranch) {
  for (const bool left : {true, false}) {
    scoretest::NormalRun r;
    const road::RoadKit kit = road::makeRoadKit();
    const road::PieceShape fork = road::buildPiece(Piece::Kilit);
    const sb::Vec3 at(300.0f, 8.0f, -300.0f);
    sb::GameObject& kilit = r.t.world.instantiate(kit[Piece::Kilit], at, sb::kIdentity);
    ASSERT_TRUE(kilit.findChild("LeftWay") && kilit.findChild("LeftWay")->getComponent<LeftWay>());
    ASSERT_TRUE(kilit.findChild("RightWay") &&
                kilit.findChild("RightWay")->getComponent<RightWay>());
    Spawner& s = r.spawner();
    // Both positions are set because the pieces after a fork are placed from the spawner's working
    // position. If they stayed at the run's own road, the new straight would not meet this fork.
    s.lastPosition = s.pos = at;
    s.previousPlatform = Spawner::kFork;
    s.kilit = false;

    const road::Box& branch = fork.branches[left ? 0 : 1];
    sb::GameObject& body = r.t.world.createObject("Car");
    // Starting 3 before the branch centre at speed 6 for 0.9 seconds, the body travels 5.4 and
    // ends 2.4 past the centre.
    body.transform().setPosition(at + branch.center - sb::Vec3(3.0f, 0.0f, 0.0f));
    auto& rb = body.addComponent<sb::RigidBody>();
    body.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(1.0f));
    // No gravity, so the body keeps the height of the branch volume while it crosses.
    rb.setUseGravity(false);
    r.t.stepFrames(1);
    rb.setVelocity({6.0f, 0.0f, 0.0f});
    r.t.stepSeconds(0.9);

    EXPECT_TRUE(s.kilit);
    EXPECT_NE(s.previousPlatform, Spawner::kFork);
    // The first piece after the fork starts where the branch ends.
    const road::PieceShape straight = road::buildPiece(Piece::HorizontalPlatform);
    // The left branch ends at the fork's first exit, the right one at its second. A straight whose
    // entry lies within 0.01 of that point proves the join.
    const sb::Vec3 branchEnd = at + (left ? fork.join.exit : fork.join.secondExit);
    bool found = false;
    r.t.world.forEachComponent([&](sb::Component& c) {
      // The visit is by component, so filtering on TriggerChecker picks out the roots of laid
      // pieces and skips their other components.
      if (c.gameObject().name() != "HorizontalPlatform" || !dynamic_cast<TriggerChecker*>(&c))
        return;
      if (glm::distance(c.transform().position() + straight.join.entry, branchEnd) < 0.01f)
        found = true;
    });
    EXPECT_TRUE(found) << (left ? "left" : "right");
  }
}

// The road's height against the player body's: the run's car, put beside the first straight at
// the road's height and let go, is below 3.5 and the run over within a second.
TEST(RoadTemplates, ACarOffTheSideOfTheRoadEndsTheRunWithinASecond) {
  scoretest::NormalRun r;
  r.t.tap();
  r.t.stepFrames(2);
  ASSERT_TRUE(r.run().gameStart);
  sb::GameObject& car = *CarSelect::instance->CarArray[CarSelect::instance->selected_car];
  auto& body = *car.getComponent<sb::RigidBody>();
  // Must be read before the car is moved: it is the car's height over the road while it still
  // stands on it.
  const float rideHeight = car.transform().position().y - road::kRoadHeight;
  // The first straight runs along x, so z is the direction across it. Half the width plus 2 puts
  // the car beyond the edge, still at ride height.
  car.transform().setPosition(road::kCarStart +
                              sb::Vec3(0.0f, rideHeight, road::kRoadWidth * 0.5f + 2.0f));
  body.setVelocity(sb::Vec3(0.0f));
  int frames = 0;
  // The limit of 120 frames ends the loop even if the run is never declared over. The stricter
  // limit of 60 is checked afterwards, so a late end can still be told from none.
  while (!r.run().gameOver && frames < 120) {
    r.t.stepFrames(1);
    ++frames;
  }
  EXPECT_TRUE(r.run().gameOver);
  EXPECT_LE(frames, 60) << "ride height " << rideHeight;
}

}  // namespace
