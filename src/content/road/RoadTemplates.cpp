#include "content/road/RoadTemplates.h"

#include <memory>
#include <string>

#include "achievements/DriftAchievement.h"
#include "achievements/JumpAchievement.h"
#include "achievements/LoopAchievement.h"
#include "achievements/secret.h"
#include "achievements/vertAchievement.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "run/TriggerChecker.h"
#include "track/LeftWay.h"
#include "track/RightWay.h"
#include "track/Spawner.h"

namespace road {

namespace {

std::shared_ptr<const sb::Mesh> boxMesh(const sb::Vec3& size) {
  auto m = std::make_shared<sb::Mesh>();
  appendBox(*m, -size * 0.5f, size * 0.5f);
  return m;
}

// The optional items' look, shared by every copy of every piece.
struct ItemLook {
  std::shared_ptr<const sb::Mesh> coin = boxMesh({0.7f, 0.7f, 0.14f});
  std::shared_ptr<const sb::Mesh> pad = boxMesh({2.4f, 0.06f, 2.4f});
  std::shared_ptr<const sb::Mesh> mine = boxMesh({0.8f, 0.35f, 0.8f});
  std::shared_ptr<const sb::Mesh> driftMark = boxMesh({10.0f, 0.04f, 30.0f});
  std::shared_ptr<const sb::Mesh> capsule = boxMesh({0.6f, 1.2f, 0.6f});
};

const sb::Vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
const sb::Vec4 kNitroBlue{0.2f, 0.55f, 1.0f, 1.0f};
const sb::Vec4 kMineRed{0.85f, 0.12f, 0.1f, 1.0f};
const sb::Vec4 kDriftMark{0.95f, 0.95f, 0.98f, 1.0f};
const sb::Vec4 kCapsuleGreen{0.3f, 0.95f, 0.4f, 1.0f};
const sb::Vec4 kTutorialBlue{0.25f, 0.36f, 0.55f, 1.0f};

void addItem(sb::World& w, sb::GameObject& root, const ItemSpot& spot, const ItemLook& look) {
  const char* names[] = {"Coins", "Nitro", "Mine", "LongDrift"};
  sb::GameObject& item = w.createObject(names[static_cast<int>(spot.item)], &root);
  item.transform().setLocalPosition(spot.position);
  switch (spot.item) {
    case Item::Coins:
      for (int i = -1; i <= 1; ++i) {
        sb::GameObject& coin = w.createObject("Coin", &item);
        coin.transform().setLocalPosition(spot.heading * (i * 1.6f) + sb::Vec3(0.0f, 0.9f, 0.0f));
        coin.addComponent<sb::MeshRenderer>(look.coin, kGold);
        coin.addComponent<sb::SphereCollider>(sb::Vec3(0.0f), 0.6f, true);
      }
      break;
    case Item::Nitro:
      item.addComponent<sb::MeshRenderer>(look.pad, kNitroBlue);
      item.addComponent<sb::BoxCollider>(sb::Vec3(0.0f, 0.6f, 0.0f), sb::Vec3(2.4f, 1.2f, 2.4f),
                                         true);
      break;
    case Item::Mine:
      item.addComponent<sb::MeshRenderer>(look.mine, kMineRed);
      item.addComponent<sb::BoxCollider>(sb::Vec3(0.0f, 0.5f, 0.0f), sb::Vec3(1.0f), true);
      break;
    case Item::LongDrift:
      item.addComponent<sb::MeshRenderer>(look.driftMark, kDriftMark);
      item.addComponent<sb::BoxCollider>(sb::Vec3(0.0f, 1.5f, 0.0f), sb::Vec3(10.0f, 3.0f, 30.0f),
                                         true);
      break;
  }
  item.setActive(false);
}

void addAward(sb::World& w, sb::GameObject& root, const AwardVolume& volume) {
  static const char* const names[] = {"JumpAchievement", "LoopAchievement", "DriftAchievement",
                                      "vertAchievement", "secret"};
  sb::GameObject& object = w.createObject(names[static_cast<int>(volume.award)], &root);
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

sb::Template makePiece(const PieceShape& shape, std::shared_ptr<const ItemLook> look) {
  sb::Template recipe;
  recipe.name = nameOf(shape.piece);
  auto s = std::make_shared<const PieceShape>(shape);
  recipe.build = [s, look](sb::World& w, sb::GameObject& root) {
    for (const ItemSpot& spot : s->items) addItem(w, root, spot, *look);
    sb::GameObject& surface = w.createObject("Road", &root);
    surface.addComponent<sb::MeshCollider>(s->surface);
    surface.addComponent<sb::MeshRenderer>(s->slab, s->color);
    for (const Decor& d : s->decor)
      w.createObject("Decor", &root).addComponent<sb::MeshRenderer>(d.mesh, d.color);
    if (s->branches.size() == 2) {
      sb::GameObject& left = w.createObject("LeftWay", &root);
      left.addComponent<sb::BoxCollider>(s->branches[0].center, s->branches[0].size, true);
      left.addComponent<LeftWay>();
      sb::GameObject& right = w.createObject("RightWay", &root);
      right.addComponent<sb::BoxCollider>(s->branches[1].center, s->branches[1].size, true);
      right.addComponent<RightWay>();
    }
    for (const AwardVolume& a : s->awards) addAward(w, root, a);
    root.addComponent<sb::BoxCollider>(s->scoring.center, s->scoring.size, true);
    root.addComponent<TriggerChecker>();
  };
  return recipe;
}

sb::Template makeCapsule(std::shared_ptr<const ItemLook> look) {
  sb::Template recipe;
  recipe.name = "capsule";
  recipe.build = [look](sb::World&, sb::GameObject& root) {
    root.setTag("capsule");
    root.addComponent<sb::MeshRenderer>(look->capsule, kCapsuleGreen);
    root.addComponent<sb::SphereCollider>(sb::Vec3(0.0f), 0.7f, true);
  };
  return recipe;
}

sb::Template makeTutorial() {
  sb::Template recipe;
  recipe.name = "Tutorial";
  // Placed at the spawner's TutorialPos; the course itself is laid out in world terms.
  auto shape = std::make_shared<const TutorialShape>(buildTutorial(kTutorialPoint));
  recipe.build = [shape](sb::World& w, sb::GameObject& root) {
    sb::GameObject& surface = w.createObject("Road", &root);
    surface.addComponent<sb::MeshCollider>(shape->surface);
    surface.addComponent<sb::MeshRenderer>(shape->slab, kTutorialBlue);
    for (const auto& [name, at] : shape->marks)
      w.createObject(name, &root).transform().setLocalPosition(at);
  };
  return recipe;
}

}  // namespace

std::shared_ptr<const sb::Mesh> blockMesh() { return boxMesh({0.5f, 1.5f, kRoadWidth}); }

sb::Template pieceTemplate(const PieceShape& shape) {
  return makePiece(shape, std::make_shared<const ItemLook>());
}

RoadKit makeRoadKit() {
  RoadKit kit;
  auto look = std::make_shared<const ItemLook>();
  for (int i = 0; i < kPieceCount; ++i)
    kit.pieces[i] = makePiece(buildPiece(static_cast<Piece>(i)), look);
  kit.capsule = makeCapsule(look);
  kit.tutorial = makeTutorial();
  return kit;
}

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
}

}  // namespace road
