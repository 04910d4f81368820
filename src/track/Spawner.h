#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "track/StartAt.h"

// Lays the road of the endless run ahead of the car, one step at a time, as a small state machine
// whose state is the kind of the last piece laid. Also places the tutorial track, runs the
// level-two block pattern and continues the road after a fork.
class Spawner : public sb::Component {
 public:
  static sb::Ref<Spawner> instance;

  // The kind of the last piece laid; the road heads X after 0 and 5, Z after 1, 3 and 4.
  enum State : std::int32_t {
    kHorizontal = 0,
    kVertical = 1,
    kLInvert = 2,
    kTurnRight = 3,
    kLRigt = 4,
    kTurnRightInvert = 5,
    kFork = 12,
  };

  sb::Template HorizontalPlatform;
  sb::Template VerticalPlatform;
  sb::Template LInvertRight;
  sb::Template TurnRightPlatform;
  sb::Template LRigt;
  sb::Template TurnRightInvertPlatform;
  sb::Template Double_loop;
  sb::Template Small_Jump;
  sb::Template XGames;
  sb::Template DriftZone;
  sb::Template Kilit;
  bool isRandomize = true;
  sb::Template capsule;
  sb::Vec3 lastPosition{0.0f};
  float spawnTime = 1.0f;
  std::int32_t rand = 0;
  sb::Vec3 pos{0.0f};
  std::int32_t previousPlatform = kHorizontal;
  float turnPlatformSizeX = 0.0f;
  float turnPlatformSizeZ = 0.0f;
  bool kilit = true;
  sb::Ref<sb::GameObject> spawnedObject;
  bool isTutorial = true;
  sb::Vec3 TutorialPos{0.0f};
  sb::Template Tutorial;
  sb::Ref<sb::GameObject> TutorialPannel;
  sb::Ref<sb::GameObject> Block;
  std::int32_t TutorialTextIndex = 0;
  // Builds the copies a run lays into the world's pools when the scene starts, so that laying
  // a piece builds nothing (the road kit asks for it).
  bool stockPools = false;

  // Top of the X step's draw from an X run while the fork is allowed: one value above the
  // themed section's, so the fork comes up once in 16 such steps from level 1.
  static constexpr std::int32_t kForkDrawTop = 15;

  void Randomize();
  void SpawnX();
  void SpawnZ();

  void Level2Spawning();
  void Level2Randomize();
  void Level2SpawnX();
  void Level2SpawnZ();
  void SpawnLeft();
  void SpawnRight();
  void DisableBlock();
  void TutorialTextChange();

  const sb::Operations& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  int level() const;
  bool runIsOver() const;
  std::int32_t draw(std::int32_t low, std::int32_t high);
  // Places a copy `offset` past the anchor and makes its point the new anchor.
  sb::GameObject& place(const sb::Template& recipe, const sb::Vec3& offset);
  void showChild(std::int32_t index);
  void oneOfThree();
  void oneOfTwo();
  void setPiece();
  void continueFork(const sb::Vec3& branch);
  void layXGames();
  void layFork();
  // A set piece and the straight that leads on from it.
  void laySetPiece(const sb::Template& piece, const sb::Vec3& offset, const sb::Vec3& after);
  void laySmallJump();
  void layFirst(StartAt::Piece first);
};
