/*
 * Turns road geometry into templates: a name plus a `build` function that, when run, fills a root
 * object with meshes, colliders and game scripts. Meshes and lane data are prepared once, and the
 * build functions hold them by shared pointer, so copies of a piece reuse them. `makeRoadKit`
 * gathers the pieces, the capsule and the tutorial; `roadKit` keeps one such kit for the program,
 * taking it from a background build if `startBuildingRoadKit` was called earlier. `fill` then
 * hands the templates to a Spawner.
 */
#include "content/road/RoadTemplates.h"

#include <cmath>
#include <future>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "achievements/DriftAchievement.h"
#include "achievements/FinishTutorial.h"
#include "achievements/JumpAchievement.h"
#include "achievements/LoopAchievement.h"
#include "achievements/secret.h"
#include "achievements/vertAchievement.h"
#include "content/road/RoadFeatures.h"
#include "economy/COIN.h"
#include "economy/CoinRotator.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "run/TriggerChecker.h"
#include "track/LeftWay.h"
#include "track/RightWay.h"
#include "track/RoadLine.h"
#include "track/Spawner.h"
#include "tutorial/DriftTutorial.h"
#include "tutorial/Final.h"
#include "tutorial/NoTurnn.h"
#include "tutorial/TurnRightScript.h"
#include "tutorial/TurningLeftScript.h"

namespace road {

namespace {

// Centred on the origin, so half the height lies below the object's position.
std::shared_ptr<const sb::Mesh> boxMesh(const sb::Vec3& size) {
  auto m = std::make_shared<sb::Mesh>();
  appendBox(*m, -size * 0.5f, size * 0.5f);
  return m;
}

// A coin: a bevelled disc with a raised face on each side, facing along z.
std::shared_ptr<const sb::Mesh> coinMesh() {
  sb::MeshBuilder b;
  b.cylinder(sb::Vec3(0.0f), {0, 0, 1}, 0.36f, 0.1f, 20, 0.03f);
  // Narrower but thicker than the first disc, 0.14 against 0.1, so it stands 0.02 proud on each
  // side.
  b.cylinder(sb::Vec3(0.0f), {0, 0, 1}, 0.24f, 0.14f, 20, 0.015f);
  return b.build(35.0f);
}

// A mine: a squat dark drum with studs round its rim; its glowing cap is separate.
std::shared_ptr<const sb::Mesh> mineMesh() {
  sb::MeshBuilder b;
  b.cylinder({0.0f, 0.16f, 0.0f}, {0, 1, 0}, 0.42f, 0.3f, 14, 0.07f);
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.0f * static_cast<float>(i));
    // The studs sit at the drum's own radius, so each is half sunk into the rim.
    b.box({std::cos(a) * 0.42f, 0.2f, std::sin(a) * 0.42f}, sb::Vec3(0.12f));
  }
  return b.build();
}

// Three chevrons pointing towards -z, lying just above a pad.
std::shared_ptr<const sb::Mesh> chevronsMesh() {
  sb::MeshBuilder b;
  for (int i = 0; i < 3; ++i) {
    const float z = -0.6f + 0.6f * static_cast<float>(i);
    // The matrix turns the bar about its own centre first and then shifts it. At 45 degrees a bar
    // 0.7 long reaches 0.35 * 0.707 = 0.247 sideways, just past its 0.22 offset, so the two arms
    // overlap at the tip on the -z side.
    b.add(*sb::MeshBuilder().box({0.0f, 0.0f, 0.0f}, {0.16f, 0.03f, 0.7f}, 0.0f).build(),
          glm::translate(sb::Mat4(1.0f), {-0.22f, 0.05f, z}) *
              glm::rotate(sb::Mat4(1.0f), glm::radians(-45.0f), {0, 1, 0}));
    b.add(*sb::MeshBuilder().box({0.0f, 0.0f, 0.0f}, {0.16f, 0.03f, 0.7f}, 0.0f).build(),
          glm::translate(sb::Mat4(1.0f), {0.22f, 0.05f, z}) *
              glm::rotate(sb::Mat4(1.0f), glm::radians(45.0f), {0, 1, 0}));
  }
  return b.build(0.0f);
}

// The drift mark painted on the zone: a frame round its 10 by 30 area with big chevrons down the
// middle pointing the way on (-z), instead of a bare white slab.
std::shared_ptr<const sb::Mesh> driftMarkMesh() {
  constexpr float kLine = 0.35f, kHalfX = 5.0f, kHalfZ = 15.0f, kThick = 0.04f;
  sb::MeshBuilder b;
  for (float side : {-1.0f, 1.0f}) {
    // Each line is moved in by half its width, which puts the frame's outer edges exactly on 5 and
    // 15. That matches the 10 by 30 volume the LongDrift item gets in `addItem`.
    b.box({side * (kHalfX - kLine * 0.5f), 0.0f, 0.0f}, {kLine, kThick, 2.0f * kHalfZ}, 0.0f);
    b.box({0.0f, 0.0f, side * (kHalfZ - kLine * 0.5f)}, {2.0f * kHalfX, kThick, kLine}, 0.0f);
  }
  const auto bar = sb::MeshBuilder().box(sb::Vec3(0.0f), {0.7f, kThick, 4.4f}, 0.0f).build();
  for (int i = 0; i < 4; ++i) {
    // The four chevrons sit at z = 9, 3, -3 and -9, evenly spaced inside the frame.
    const float z = 9.0f - 6.0f * static_cast<float>(i);
    for (float side : {-1.0f, 1.0f})
      b.add(*bar, glm::translate(sb::Mat4(1.0f), {side * 1.55f, 0.0f, z}) *
                      glm::rotate(sb::Mat4(1.0f), glm::radians(side * 40.0f), {0, 1, 0}));
  }
  return b.build(0.0f);
}

// The optional items' look, shared by every copy of every piece.
struct ItemLook {
  // The member initialisers build the meshes whenever an ItemLook is constructed, so `makeRoadKit`
  // makes one and passes it round by shared pointer.
  std::shared_ptr<const sb::Mesh> coin = coinMesh();
  std::shared_ptr<const sb::Mesh> pad =
      sb::MeshBuilder().box(sb::Vec3(0.0f), {2.4f, 0.08f, 2.4f}, 0.04f).build();
  std::shared_ptr<const sb::Mesh> chevrons = chevronsMesh();
  std::shared_ptr<const sb::Mesh> mine = mineMesh();
  std::shared_ptr<const sb::Mesh> mineCap =
      sb::MeshBuilder().cylinder({0.0f, 0.36f, 0.0f}, {0, 1, 0}, 0.14f, 0.12f, 10, 0.03f).build();
  std::shared_ptr<const sb::Mesh> driftMark = driftMarkMesh();
  std::shared_ptr<const sb::Mesh> capsule = boxMesh({0.6f, 1.2f, 0.6f});
};

// The palette's accents.
const sb::Vec4 kGold{1.0f, 0.79f, 0.24f, 1.0f};
const sb::Vec4 kNitroBlue{0.14f, 0.62f, 0.85f, 1.0f};
const sb::Vec4 kNitroGlow{0.5f, 1.8f, 2.0f, 1.0f};
const sb::Vec4 kMineBody{0.16f, 0.16f, 0.19f, 1.0f};
const sb::Vec4 kMineRed{2.0f, 0.6f, 0.6f, 1.0f};  // a glowing warning light
const sb::Vec4 kDriftMark{0.95f, 0.95f, 0.98f, 1.0f};
const sb::Vec4 kCapsuleGreen{0.3f, 0.95f, 0.4f, 1.0f};
const sb::Vec4 kTutorialBlue{0.25f, 0.36f, 0.55f, 1.0f};
// Builds one item as a child of the piece, with the pickup volumes and scripts its kind needs, and
// leaves it switched off. The object's name comes from indexing `names` with the enum value, so
// the list must keep the order of Item.
void addItem(sb::World& w, sb::GameObject& root, const ItemSpot& spot, const ItemLook& look) {
  const char* names[] = {"Coins", "Nitro", "Mine", "LongDrift"};
  sb::GameObject& item = w.createObject(names[static_cast<int>(spot.item)], &root);
  item.transform().setLocalPosition(spot.position);
  switch (spot.item) {
    case Item::Coins:
      for (int i = -1; i <= 1; ++i) {
        sb::GameObject& coin = w.createObject("Coin", &item);
        // Three coins in a row along the road at -1.6, 0 and 1.6 from the spot, 0.9 above the
        // surface. The spacing holds only for a heading of unit length.
        coin.transform().setLocalPosition(spot.heading * (i * 1.6f) + sb::Vec3(0.0f, 0.9f, 0.0f));
        // Standing on edge with its x axis upright, so CoinRotator's turn reads as a spin.
        coin.transform().setLocalRotation(sb::eulerDegrees(0.0f, 0.0f, 90.0f));
        coin.addComponent<sb::MeshRenderer>(look.coin, kGold);
        coin.addComponent<sb::SphereCollider>(sb::Vec3(0.0f), 0.6f, true);
        coin.addComponent<COIN>();
        coin.addComponent<CoinRotator>();
      }
      break;
    case Item::Nitro:
      item.addComponent<sb::MeshRenderer>(look.pad, kNitroBlue);
      {
        sb::GameObject& arrows = w.createObject("Chevrons", &item);
        // Their points along the road's heading.
        arrows.transform().setLocalRotation(glm::quatLookAtLH(-spot.heading, sb::Vec3(0, 1, 0)));
        arrows.addComponent<sb::MeshRenderer>(look.chevrons, kNitroGlow);
      }
      item.addComponent<sb::BoxCollider>(sb::Vec3(0.0f, 0.6f, 0.0f), sb::Vec3(2.4f, 1.2f, 2.4f),
                                         true);
      break;
    case Item::Mine:
      item.addComponent<sb::MeshRenderer>(look.mine, kMineBody);
      w.createObject("Cap", &item).addComponent<sb::MeshRenderer>(look.mineCap, kMineRed);
      item.addComponent<sb::BoxCollider>(sb::Vec3(0.0f, 0.5f, 0.0f), sb::Vec3(1.0f), true);
      break;
    case Item::LongDrift:
      item.addComponent<sb::MeshRenderer>(look.driftMark, kDriftMark);
      // Height 3 centred at 1.5 puts the bottom of the volume on the road surface. The mark and
      // volume are not turned to the heading, so their long side runs along the piece's z.
      item.addComponent<sb::BoxCollider>(sb::Vec3(0.0f, 1.5f, 0.0f), sb::Vec3(10.0f, 3.0f, 30.0f),
                                         true);
      break;
  }
  addItemEffect(w, item, spot);
  // Items start inactive, so a freshly built piece shows none until one is activated.
  item.setActive(false);
}

void addAward(sb::World& w, sb::GameObject& root, const AwardVolume& volume) {
  // Indexed by the enum value, so the order must match Award.
  static const char* const names[] = {"JumpAchievement", "LoopAchievement", "DriftAchievement",
                                      "vertAchievement", "secret"};
  sb::GameObject& object = w.createObject(names[static_cast<int>(volume.award)], &root);
  // The object stays at the piece's origin and the box carries the offset, since award boxes are
  // given in the piece's frame.
  object.addComponent<sb::BoxCollider>(volume.box.center, volume.box.size, true);
  switch (volume.award) {
    case Award::Jump:
      object.addComponent<JumpAchievement>();
      break;
    case Award::Loop:
      object.addComponent<LoopAchievement>();
      break;
    case Award::Drift:
      object.addComponent<DriftAchievement>();
      break;
    case Award::Vert:
      object.addComponent<vertAchievement>();
      break;
    case Award::Secret:
      object.addComponent<secret>();
      break;
  }
}

// Prepares what the copies of one piece share, then wraps it in a recipe. The work here happens
// once per template; the lambda's body runs for each copy placed in a world.
sb::Template makePiece(const PieceShape& shape, std::shared_ptr<const ItemLook> look) {
  sb::Template recipe;
  recipe.name = nameOf(shape.piece);
  // The lambda outlives the `shape` argument, so it holds its own shared copy.
  auto s = std::make_shared<const PieceShape>(shape);
  FeatureBuilder features = featuresOf(shape);
  auto lanes = std::make_shared<std::vector<RoadLine::Lane>>();
  for (const Section& section : shape.sections) {
    // One lane per section, made of the station centres, so a fork yields two. The reference is
    // used only within this pass, because the next `emplace_back` may move the lanes.
    RoadLine::Lane& lane = lanes->emplace_back();
    for (const Station& st : section) lane.push_back(st.center);
  }
  recipe.build = [s, look, features, lanes](sb::World& w, sb::GameObject& root) {
    // Items come first so that they become children 0, 1 and 2 of the root, the order PieceShape
    // promises. Creating another child before them would shift those indices.
    for (const ItemSpot& spot : s->items) addItem(w, root, spot, *look);
    sb::GameObject& surface = w.createObject("Road", &root);
    // Null when the flat boxes already cover the whole surface.
    if (s->curved) surface.addComponent<sb::MeshCollider>(s->curved);
    for (const FlatBox& flat : s->flats) {
      // Each flat gets its own object because the box's tilt comes from the object's rotation; the
      // collider itself takes only a centre and a size.
      sb::GameObject& box = w.createObject("Flat", &surface);
      box.transform().setLocalPosition(flat.center);
      box.transform().setLocalRotation(flat.rotation);
      box.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), flat.size);
    }
    surface.addComponent<sb::MeshRenderer>(s->slab, s->color);
    for (const Decor& d : s->decor)
      w.createObject("Decor", &root).addComponent<sb::MeshRenderer>(d.mesh, d.color);
    // Only a fork has two branch volumes; index 0 is the left way and 1 the right.
    if (s->branches.size() == 2) {
      sb::GameObject& left = w.createObject("LeftWay", &root);
      left.addComponent<sb::BoxCollider>(s->branches[0].center, s->branches[0].size, true);
      left.addComponent<LeftWay>();
      sb::GameObject& right = w.createObject("RightWay", &root);
      right.addComponent<sb::BoxCollider>(s->branches[1].center, s->branches[1].size, true);
      right.addComponent<RightWay>();
    }
    for (const AwardVolume& a : s->awards) addAward(w, root, a);
    // May be empty for a piece without extra features, and calling an empty function would throw.
    if (features) features(w, root);
    root.addComponent<sb::BoxCollider>(s->scoring.center, s->scoring.size, true);
    root.addComponent<TriggerChecker>();
    // The copies point at the same lane data, in the piece's frame, so changing it through one
    // would change it for the others.
    root.addComponent<RoadLine>().lanes = lanes;
  };
  return recipe;
}

sb::Template makeCapsule(std::shared_ptr<const ItemLook> look) {
  sb::Template recipe;
  recipe.name = "capsule";
  // Unlike the items on a piece, the capsule puts its mesh and collider directly on the root.
  recipe.build = [look](sb::World&, sb::GameObject& root) {
    root.setTag("capsule");
    root.addComponent<sb::MeshRenderer>(look->capsule, kCapsuleGreen);
    root.addComponent<sb::SphereCollider>(sb::Vec3(0.0f), 0.7f, true);
  };
  return recipe;
}

// The tutorial's volumes: a slice across the road a car cannot slip past, tall enough for the
// chassis at any bounce.
constexpr float kMarkDepth = 2.0f;
// Volumes are raised by half of this, so they reach from the road surface up to 3.
constexpr float kMarkHeight = 3.0f;
constexpr float kMarkOverhang = 1.0f;  // past each edge, for a car drifting wide

// Picks the script from the mark's name. The turn marks match by prefix, so several marks with
// different endings can share a script, while the last three need the exact name. A name that
// matches nothing keeps its volume but gets no script, so names here must agree with those
// `buildTutorial` gives.
void addTutorialVolume(sb::GameObject& mark, const std::string& name) {
  if (name.starts_with("TurnRight"))
    mark.addComponent<TurnRightScript>();
  else if (name.starts_with("TurnLeft"))
    mark.addComponent<TurningLeftScript>();
  else if (name.starts_with("NoTurn"))
    mark.addComponent<NoTurnn>();
  else if (name == "Drift")
    mark.addComponent<DriftTutorial>();
  else if (name == "Final")
    mark.addComponent<Final>();
  else if (name == "Finish")
    mark.addComponent<FinishTutorial>();
}

// The course is one piece with the whole surface as a single mesh collider. Its shape and finish
// line are built here, ahead of any placement, and its marks become named children in the order
// the car meets them.
sb::Template makeTutorial() {
  sb::Template recipe;
  recipe.name = "Tutorial";
  // Placed at the spawner's TutorialPos; the course itself is laid out in world terms.
  auto shape = std::make_shared<const TutorialShape>(buildTutorial(kTutorialPoint));
  // Thin along x and wide along z, to suit the marks, whose local x runs along the road.
  auto finishLine = boxMesh({0.8f, 0.05f, kRoadWidth});
  recipe.build = [shape, finishLine](sb::World& w, sb::GameObject& root) {
    sb::GameObject& surface = w.createObject("Road", &root);
    surface.addComponent<sb::MeshCollider>(shape->surface);
    surface.addComponent<sb::MeshRenderer>(shape->slab, kTutorialBlue);
    w.createObject("Decor", &root)
        .addComponent<sb::MeshRenderer>(shape->paint.mesh, shape->paint.color);
    for (const TutorialMark& m : shape->marks) {
      sb::GameObject& mark = w.createObject(m.name, &root);
      // Local +x along the road: right turns (+x into -z) are positive turns about +y.
      const float yaw = std::atan2(-m.heading.z, m.heading.x);
      // A heading of -z gives atan2(1, 0), a quarter turn, which carries local +x onto -z. The
      // volume's depth then lies along the road and its width across it.
      mark.transform().setLocalPosition(m.position);
      mark.transform().setLocalRotation(glm::angleAxis(yaw, sb::Vec3(0.0f, 1.0f, 0.0f)));
      // Gas stays a bare named marker with a position and a rotation, without volume or script.
      if (m.name == "Gas") continue;
      mark.addComponent<sb::BoxCollider>(
          sb::Vec3(0.0f, kMarkHeight * 0.5f, 0.0f),
          sb::Vec3(kMarkDepth, kMarkHeight, m.width + 2.0f * kMarkOverhang), true);
      addTutorialVolume(mark, m.name);
      if (m.name == "Finish") {
        sb::GameObject& line = w.createObject("FinishLine", &mark);
        // The line is 0.05 thick, so lifting its centre by 0.03 leaves its underside 0.005 above
        // the surface and keeps it from flickering against the road.
        line.transform().setLocalPosition(sb::Vec3(0.0f, 0.03f, 0.0f));
        line.addComponent<sb::MeshRenderer>(finishLine, sb::Vec4(0.96f, 0.96f, 0.98f, 1.0f));
      }
    }
  };
  return recipe;
}

}  // namespace

std::shared_ptr<const sb::Mesh> blockMesh() { return boxMesh({0.5f, 1.5f, kRoadWidth}); }

// Makes a separate ItemLook on each call, so a template from here shares no item meshes with the
// kit.
sb::Template pieceTemplate(const PieceShape& shape) {
  return makePiece(shape, std::make_shared<const ItemLook>());
}

// Slots in `pieces` follow the numeric values of Piece, so those must run from 0 without gaps up
// to `kPieceCount`. No World is needed, because objects are created only when a recipe's `build`
// runs; that is what lets the kit be prepared on another thread.
RoadKit makeRoadKit() {
  RoadKit kit;
  auto look = std::make_shared<const ItemLook>();
  for (int i = 0; i < kPieceCount; ++i)
    kit.pieces[i] = makePiece(buildPiece(static_cast<Piece>(i)), look);
  kit.capsule = makeCapsule(look);
  kit.tutorial = makeTutorial();
  return kit;
}

namespace {

// Holds the background build. The future is not valid until `startBuildingRoadKit` assigns it, and
// both functions below use that to tell whether a build is waiting.
std::future<RoadKit>& kitAhead() {
  static std::future<RoadKit> kit;
  return kit;
}

}  // namespace

// The first call settles the kit: it waits for the background build if one was started, or else
// builds on the spot. `get` can be used once per future, which the static `kit` ensures by running
// this line a single time.
const RoadKit& roadKit() {
  static const RoadKit kit = kitAhead().valid() ? kitAhead().get() : makeRoadKit();
  return kit;
}

// Call this before the first `roadKit()`, the one place that collects the result. A repeated call
// while a build is waiting does nothing. The check and the assignment take no lock, so keep this
// and the first `roadKit()` on the same thread.
void startBuildingRoadKit() {
  // The explicit async policy starts the work at once; a deferred one would leave it all to `get`.
  if (!kitAhead().valid()) kitAhead() = std::async(std::launch::async, makeRoadKit);
}

// Pieces are matched by hand to the Spawner fields of the same name, so a new Piece needs its own
// line here.
void RoadKit::fill(Spawner& s) const {
  s.HorizontalPlatform = (*this)[Piece::HorizontalPlatform];
  s.VerticalPlatform = (*this)[Piece::VerticalPlatform];
  s.LInvertRight = (*this)[Piece::LInvertRight];
  s.TurnRightPlatform = (*this)[Piece::TurnRightPlatform];
  s.LRigt = (*this)[Piece::LRigt];
  s.TurnRightInvertPlatform = (*this)[Piece::TurnRightInvertPlatform];
  s.Double_loop = (*this)[Piece::Double_loop];
  s.Small_Jump = (*this)[Piece::Small_Jump];
  s.XGames = (*this)[Piece::XGames];
  s.DriftZone = (*this)[Piece::DriftZone];
  s.Kilit = (*this)[Piece::Kilit];
  s.capsule = capsule;
  s.Tutorial = tutorial;
  s.stockPools = true;
}

}  // namespace road
