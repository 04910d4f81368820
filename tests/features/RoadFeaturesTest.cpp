// Which road templates carry which effect zones and camera set pieces, and where their volumes
// stand on the piece.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/road/RoadPieces.h"
#include "content/road/RoadTemplates.h"
#include "features/BlueEffect.h"
#include "features/CameraRotator.h"
#include "features/DoubleLoopCamera.h"
#include "features/GoDownEffect.h"
#include "features/GoUpEffect.h"
#include "features/LongDrift.h"
#include "features/LongDriftCancel.h"
#include "features/LongTurn.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "features/SlowDown.h"
#include "features/SmallJumpCamera.h"
#include "features/Tokyo.h"
#include "features/Tokyo2.h"
#include "features/XGamesCamera.h"
#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"

namespace {

using road::Piece;

template <class T>
int countOf(const sb::GameObject& piece) {
  std::vector<T*> found;
  piece.getComponentsInChildren(found);
  return static_cast<int>(found.size());
}

template <class T>
T* first(const sb::GameObject& piece) {
  std::vector<T*> found;
  piece.getComponentsInChildren(found);
  return found.empty() ? nullptr : found.front();
}

bool inside(const sb::BoxCollider& box, const sb::Vec3& world) {
  const sb::Vec3 local = box.transform().inverseTransformPoint(world) - box.center();
  const sb::Vec3 half = box.size() * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

struct Carried {
  Piece piece;
  int nitro, mine, longTurn, longDrift;
  int doubleLoop, smallJump, xGames, tokyo, tokyo2;
  int goUp, goDown, blue, slowDown, rotator;
};

const Carried kCarried[] = {
    // piece                      N  M  LT LD DL SJ XG T  T2 Up Dn Bl SD Rot
    {Piece::HorizontalPlatform, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {Piece::VerticalPlatform, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {Piece::TurnRightPlatform, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {Piece::LRigt, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {Piece::TurnRightInvertPlatform, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {Piece::LInvertRight, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {Piece::Small_Jump, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0},
    {Piece::DriftZone, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0},
    {Piece::Double_loop, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0},
    {Piece::XGames, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1},
    {Piece::Kilit, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST(RoadFeatures, EachPieceCarriesItsZonesAndSetPieces) {
  const road::RoadKit kit = road::makeRoadKit();
  for (const Carried& c : kCarried) {
    sbtest::TestWorld t;
    const sb::GameObject& p = t.world.instantiate(kit[c.piece], sb::Vec3(0.0f), sb::kIdentity);
    const std::string name = road::nameOf(c.piece);
    EXPECT_EQ(countOf<NITRO>(p), c.nitro) << name;
    EXPECT_EQ(countOf<Mine>(p), c.mine) << name;
    EXPECT_EQ(countOf<LongTurn>(p), c.longTurn) << name;
    EXPECT_EQ(countOf<LongDrift>(p), c.longDrift) << name;
    EXPECT_EQ(countOf<LongDriftCancel>(p), c.longDrift) << name << ": each long drift its end";
    EXPECT_EQ(countOf<DoubleLoopCamera>(p), c.doubleLoop) << name;
    EXPECT_EQ(countOf<SmallJumpCamera>(p), c.smallJump) << name;
    EXPECT_EQ(countOf<XGamesCamera>(p), c.xGames) << name;
    EXPECT_EQ(countOf<Tokyo>(p), c.tokyo) << name;
    EXPECT_EQ(countOf<Tokyo2>(p), c.tokyo2) << name;
    EXPECT_EQ(countOf<GoUpEffect>(p), c.goUp) << name;
    EXPECT_EQ(countOf<GoDownEffect>(p), c.goDown) << name;
    EXPECT_EQ(countOf<BlueEffect>(p), c.blue) << name;
    EXPECT_EQ(countOf<SlowDown>(p), c.slowDown) << name;
    EXPECT_EQ(countOf<CameraRotator>(p), c.rotator) << name;
  }
}

// The pads and mines are the spawner's optional items 1 and 2, the long drift the drift zone's
// item 0: hidden until the spawner shows them, each with its volume on the same object.
TEST(RoadFeatures, PickupsAreTheOptionalItemsTheSpawnerShows) {
  const road::RoadKit kit = road::makeRoadKit();
  sbtest::TestWorld t;
  const sb::GameObject& straight =
      t.world.instantiate(kit[Piece::VerticalPlatform], sb::Vec3(0.0f), sb::kIdentity);
  EXPECT_TRUE(straight.child(1).getComponent<NITRO>());
  EXPECT_TRUE(straight.child(2).getComponent<Mine>());
  for (std::size_t k : {1u, 2u}) {
    EXPECT_FALSE(straight.child(k).activeSelf());
    EXPECT_TRUE(straight.child(k).getComponent<sb::BoxCollider>()->isTrigger());
  }
  const sb::GameObject& zone =
      t.world.instantiate(kit[Piece::DriftZone], sb::Vec3(0.0f, 0.0f, -300.0f), sb::kIdentity);
  EXPECT_TRUE(zone.child(0).getComponent<LongDrift>());
  EXPECT_FALSE(zone.child(0).activeSelf());
  EXPECT_TRUE(zone.child(0).findChild("LongDriftCancel")) << "the end goes with the drift";
}

// A mine faces the way the road runs where it lies, so a driver can tell how to pass it.
TEST(RoadFeatures, AMineFacesAlongTheRoad) {
  const road::RoadKit kit = road::makeRoadKit();
  for (Piece piece : {Piece::HorizontalPlatform, Piece::VerticalPlatform, Piece::LRigt}) {
    sbtest::TestWorld t;
    const sb::GameObject& p = t.world.instantiate(kit[piece], sb::Vec3(0.0f), sb::kIdentity);
    const road::PieceShape shape = road::buildPiece(piece);
    const sb::Vec3 heading = shape.items[2].heading;
    const sb::Vec3 facing = p.child(2).transform().forward();
    EXPECT_GT(glm::dot(facing, heading), 0.999f) << road::nameOf(piece);
  }
}

// The volume of the set piece's component T covers the way in, across the whole road.
template <class T>
void checkWayIn(const road::RoadKit& kit, Piece piece) {
  sbtest::TestWorld t;
  const sb::GameObject& p = t.world.instantiate(kit[piece], sb::Vec3(0.0f), sb::kIdentity);
  const road::Join j = road::joinOf(piece);
  const sb::Vec3 across = glm::normalize(glm::cross(sb::Vec3(0, 1, 0), j.entryHeading));
  const auto& box = *first<T>(p)->gameObject().template getComponent<sb::BoxCollider>();
  for (float side : {-2.8f, 0.0f, 2.8f})
    EXPECT_TRUE(inside(box, j.entry + across * side + sb::Vec3(0.0f, 0.8f, 0.0f)))
        << road::nameOf(piece) << " at " << side;
}

// Every turn's long-turn volume covers its arc (on these pieces nearly all of the road); a set
// piece's camera volume stands at the way in, across the whole road.
TEST(RoadFeatures, TurnVolumesCoverTheArcAndCameraVolumesTheWayIn) {
  const road::RoadKit kit = road::makeRoadKit();
  for (Piece piece : {Piece::TurnRightPlatform, Piece::TurnRightInvertPlatform, Piece::LRigt}) {
    sbtest::TestWorld t;
    const sb::GameObject& p = t.world.instantiate(kit[piece], sb::Vec3(0.0f), sb::kIdentity);
    const road::PieceShape shape = road::buildPiece(piece);
    const road::Section& s = shape.sections.front();
    const auto& box = *first<LongTurn>(p)->gameObject().getComponent<sb::BoxCollider>();
    const sb::Vec3 lift(0.0f, 0.8f, 0.0f);  // where a car's body rides
    for (std::size_t i = s.size() / 4; i <= 3 * s.size() / 4; ++i)
      EXPECT_TRUE(inside(box, s[i].center + lift)) << road::nameOf(piece) << " station " << i;
  }
  checkWayIn<DoubleLoopCamera>(kit, Piece::Double_loop);
  checkWayIn<SmallJumpCamera>(kit, Piece::Small_Jump);
  checkWayIn<XGamesCamera>(kit, Piece::XGames);
  checkWayIn<Tokyo>(kit, Piece::DriftZone);
}

// A car going round the first loop comes down close behind the way in: it must not pass through
// the loop's camera volume again (which would play the look a second time).
TEST(RoadFeatures, TheLoopNeverComesBackThroughItsCameraVolume) {
  const road::RoadKit kit = road::makeRoadKit();
  sbtest::TestWorld t;
  const sb::GameObject& p =
      t.world.instantiate(kit[Piece::Double_loop], sb::Vec3(0.0f), sb::kIdentity);
  const auto& box = *first<DoubleLoopCamera>(p)->gameObject().getComponent<sb::BoxCollider>();
  const road::PieceShape shape = road::buildPiece(Piece::Double_loop);
  for (const road::Station& st : shape.sections.front()) {
    if (st.up.y > 0.99f) continue;  // the level road in and out
    for (float rise : {0.2f, 0.8f, 1.5f})
      for (float side : {-1.0f, 0.0f, 1.0f})
        EXPECT_FALSE(inside(box, st.center + st.up * rise + st.right * side))
            << "a loop station at " << st.center.x << " " << st.center.y << " " << st.center.z;
  }
}

}  // namespace
