/*
 * Chains road pieces from one moving anchor: place adds a measured offset to pos, copies the
 * result to lastPosition and takes a piece from the world's pools. previousPlatform decides which
 * pieces and offsets may follow, so it has to change together with the anchor. onStart either lays
 * an opening stretch or places the tutorial track, and Randomize then adds a step through SpawnX
 * or SpawnZ. A fork halts that until SpawnLeft or SpawnRight moves the anchor onto a branch. Draws
 * share the rand field, which the child helpers read back.
 */
#include "track/Spawner.h"

#include "achievements/FinishTutorial.h"
#include "economy/PersistentKeys.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "vehicle/CarSelect.h"

sb::Ref<Spawner> Spawner::instance;

namespace {

// Offsets from the anchor to the next piece's pivot, tied to the pivots of the road templates.
constexpr sb::Vec3 kOpening{8.5425f, -0.711f, -1.891f};
constexpr sb::Vec3 kStraightX{7.99976f, 0.0f, 0.0f};
constexpr sb::Vec3 kStraightZ{0.0f, 0.0f, -8.00012f};
constexpr sb::Vec3 kXGames{13.90597f, 1.342903f, -0.01913f};
constexpr sb::Vec3 kAfterXGames{19.019f, -34.4975f, -30.8967f};
constexpr sb::Vec3 kForkOffset{20.4341f, 0.7143f, -0.0113f};
constexpr sb::Vec3 kBackIntoXFromZ{-34.13057f, 33.8611f, -7.43133f};
constexpr sb::Vec3 kBackIntoXFromTurn{2.237253f, 0.0f, -4.8781f};
constexpr sb::Vec3 kBackIntoXFromLRigt{0.88519f, -0.04965f, 1.6549f};
constexpr sb::Vec3 kLInvertOffset{0.8828f, 0.05f, 1.6556f};
constexpr sb::Vec3 kAfterLInvertX{17.234f, -0.7627f, -14.9956f};
constexpr sb::Vec3 kAfterLInvertZ{23.46436f, 0.00397f, -29.99009f};
constexpr sb::Vec3 kTurnRightOffset{4.549f, 0.7126f, -1.89f};
constexpr sb::Vec3 kLRigtOffset{13.2337f, 0.76675f, -14.99541f};
// The offsets into and out of a set piece work as a pair. Here x and y cancel, so the straight
// after the drift zone lies 66.3675 + 4.425 = 70.7925 towards -Z from the old anchor, at the same
// height.
constexpr sb::Vec3 kDriftZone{-35.26878f, 34.478f, -66.3675f};
constexpr sb::Vec3 kAfterDriftZone{35.26878f, -34.478f, -4.425f};
constexpr sb::Vec3 kDoubleLoop{-42.4061f, 33.9123f, -25.0185f};
constexpr sb::Vec3 kAfterDoubleLoop{35.4851f, -33.9043f, -15.107f};
constexpr sb::Vec3 kIntoZFromTurn{36.373f, -33.8576f, -5.447f};
constexpr sb::Vec3 kSmallJump{4.4897f, -2.64039f, -39.16815f};
constexpr float kAfterSmallJumpX = 32.3262f;
constexpr float kAfterSmallJumpY[2] = {-31.22521f, 0.00832f};
constexpr float kAfterSmallJumpZ = -14.401f;
constexpr sb::Vec3 kIntoZFromLRigt{35.02119f, -33.90965f, 1.08541f};
constexpr sb::Vec3 kLeftBranch{27.553f, -0.7152f, 9.344f};
constexpr sb::Vec3 kRightBranch{27.553f, -0.7152f, -9.3326f};
constexpr sb::Vec3 kTutorialPos{34.42348f, 7.525313f, -7.662048f};

constexpr int kOpeningSteps = 10;
// Copies of each piece built at scene load, so that a run lays pieces without building any: as
// many as are ever out at once (laid ahead, on the road, and behind the car until their 5 s are
// up): at most 12 straights of a way, 6 inverted turns, 5 L turns, 4 turns and every set piece's
// full stock in six ten-minute autopilot runs; with room to spare.
struct Stock {
  sb::Template Spawner::*piece;
  std::size_t copies;
};
constexpr Stock kStock[] = {
    {&Spawner::HorizontalPlatform, 18},
    {&Spawner::VerticalPlatform, 18},
    {&Spawner::TurnRightPlatform, 6},
    {&Spawner::LRigt, 7},
    {&Spawner::TurnRightInvertPlatform, 9},
    {&Spawner::Double_loop, 4},
    {&Spawner::Small_Jump, 3},
    {&Spawner::XGames, 3},
    {&Spawner::DriftZone, 4},
    {&Spawner::Kilit, 3},
};
constexpr int kForkSteps = 6;
constexpr float kCapsuleHeight = 5.0f;
constexpr std::int32_t kOpeningAchievement = 12;

}  // namespace

// These names are the strings that invokeRepeating and cancelInvoke are given, so a renamed entry
// must be changed in both places.
const sb::Operations& Spawner::operations() const {
  static const sb::Operations ops = sb::Operations::of<Spawner>(
      {{"Randomize", &Spawner::Randomize}, {"Level2Randomize", &Spawner::Level2Randomize}});
  return ops;
}

// The first spawner takes the slot; a later one leaves it alone while it is set.
void Spawner::onCreate() {
  if (!instance) instance = this;
  isTutorial = true;
}

void Spawner::onStart() {
  TutorialPos = kTutorialPos;
  lastPosition = transform().position();
  // Starting as if an inverted turn had just been laid makes the first SpawnX put a horizontal
  // straight at kOpening, which leaves the state at kHorizontal.
  previousPlatform = kTurnRightInvert;
  turnPlatformSizeX = 10.0f;
  turnPlatformSizeZ = 10.0f;
  if (stockPools)
    for (const Stock& s : kStock)
      if (this->*s.piece) world().pools().prewarm(this->*s.piece, s.copies);
  if (store().getInt(keys::Tutorial) == keys::kTutorialFinished) {
    SpawnX();
    SpawnX();
    // This goes after the two SpawnX calls because layFirst returns unless the state is
    // kHorizontal, and before the random steps, which would carry the road elsewhere.
    if (const StartAt* start = StartAt::of(world())) layFirst(start->piece);
    for (int i = 0; i < kOpeningSteps; ++i) Randomize();
    isTutorial = false;
    if (!FinishTutorial::CheckAchievements(kOpeningAchievement))
      FinishTutorial::GetAchievementss(kOpeningAchievement);
    return;
  }
  if (Tutorial) world().instantiate(Tutorial, TutorialPos, Tutorial.rotation);
  if (CarSelect::instance) CarSelect::instance->TutorialMode();
  if (Block) Block->setActive(true);
}

// Without a score manager the level counts as 0, which keeps XGames, the fork, Double_loop and
// DriftZone out of the random steps.
int Spawner::level() const {
  return ScoreManager::instance ? ScoreManager::instance->levelCount : 0;
}

bool Spawner::runIsOver() const { return GameScript::instance && GameScript::instance->gameOver; }

// Both ends are included. The result also stays in rand until the next draw, so a choice based on
// rand must be made before calling a helper that draws again.
std::int32_t Spawner::draw(std::int32_t low, std::int32_t high) {
  rand = random().range(low, high);
  return rand;
}

// Offsets add up from pos, not lastPosition, so several calls in a row chain pieces; the step
// methods reset pos to lastPosition first.
sb::GameObject& Spawner::place(const sb::Template& recipe, const sb::Vec3& offset) {
  pos = pos + offset;
  lastPosition = pos;
  return world().pools().take(recipe, pos, recipe.rotation);
}

// Works on spawnedObject, so the new piece must be stored there before a helper such as oneOfThree
// runs. An index beyond the piece's children is ignored.
void Spawner::showChild(std::int32_t index) {
  if (!spawnedObject) return;
  sb::GameObject& piece = *spawnedObject;
  if (index >= 0 && static_cast<std::size_t>(index) < piece.childCount())
    piece.child(static_cast<std::size_t>(index)).setActive(true);
}

// The draw doubles as the child's index: 0, 1 or 2 out of 0 to 6 shows that child, 3 times in 7,
// and 3 to 6 shows none.
void Spawner::oneOfThree() {
  if (draw(0, 6) <= 2) showChild(rand);
}

// The same scheme for two children: 0 or 1 out of 0 to 4 shows one, 2 times in 5.
void Spawner::oneOfTwo() {
  if (draw(0, 4) <= 1) showChild(rand);
}

void Spawner::setPiece() {
  if (draw(0, 1) == 0) showChild(0);
}

void Spawner::Randomize() {
  if (runIsOver()) {
    cancelInvoke("Randomize");
    return;
  }
  if (!isRandomize) return;
  if (draw(0, 1) == 1)
    SpawnX();
  else
    SpawnZ();
}

// Lays the X step that the last piece allows. In the kFork state no case matches, so nothing is
// laid and the anchor stays at the fork.
void Spawner::SpawnX() {
  pos = lastPosition;
  switch (previousPlatform) {
    case kHorizontal: {
      const bool forkAllowed = level() >= 1 && kilit;
      draw(0, forkAllowed ? kForkDrawTop : 14);
      // At level 0 the draw ends at 14 and every value gives a straight. From level 1, 14 gives
      // XGames, and 15, drawn only while kilit is set, gives the fork.
      if (rand <= 13 || (rand == 14 && level() < 1)) {
        spawnedObject = place(HorizontalPlatform, kStraightX);
        oneOfThree();
        previousPlatform = kHorizontal;
      } else if (rand == 14) {
        layXGames();
      } else {
        layFork();
      }
      break;
    }
    case kVertical:
      spawnedObject = place(TurnRightInvertPlatform, kBackIntoXFromZ);
      oneOfTwo();
      previousPlatform = kTurnRightInvert;
      break;
    case kLInvert:
      spawnedObject = place(HorizontalPlatform, kAfterLInvertX);
      oneOfThree();
      previousPlatform = kHorizontal;
      break;
    case kTurnRight:
      // The inverted L is never drawn: its two ways on disagree by a metre.
      if (draw(0, 0) != 0) {
        spawnedObject = place(LInvertRight, kLInvertOffset);
        oneOfThree();
        previousPlatform = kLInvert;
      } else {
        spawnedObject = place(TurnRightInvertPlatform, kBackIntoXFromTurn);
        oneOfTwo();
        previousPlatform = kTurnRightInvert;
      }
      break;
    case kLRigt:
      spawnedObject = place(TurnRightInvertPlatform, kBackIntoXFromLRigt);
      oneOfTwo();
      previousPlatform = kTurnRightInvert;
      break;
    case kTurnRightInvert:
      spawnedObject = place(HorizontalPlatform, kOpening);
      oneOfThree();
      previousPlatform = kHorizontal;
      break;
    default:
      break;
  }
}

void Spawner::SpawnZ() {
  pos = lastPosition;
  switch (previousPlatform) {
    case kHorizontal:
      // The road heads X here, so it must bend before a vertical straight can follow: half the
      // time by TurnRightPlatform, otherwise by LRigt. The first shows no child, so its object is
      // not kept.
      if (draw(0, 1) == 0) {
        place(TurnRightPlatform, kTurnRightOffset);
        previousPlatform = kTurnRight;
      } else {
        spawnedObject = place(LRigt, kLRigtOffset);
        oneOfThree();
        previousPlatform = kLRigt;
      }
      break;
    case kVertical: {
      draw(0, 4);
      const int lv = level();
      // Out of 0 to 4, level 0 gets only straights. At level 1 both 0 and 1 give the double loop;
      // from level 2, 0 gives the drift zone and 1 the double loop.
      if (rand == 0 && lv >= 2) {
        laySetPiece(DriftZone, kDriftZone, kAfterDriftZone);
      } else if ((rand == 0 && lv == 1) || (rand == 1 && lv >= 1)) {
        laySetPiece(Double_loop, kDoubleLoop, kAfterDoubleLoop);
      } else {
        spawnedObject = place(VerticalPlatform, kStraightZ);
        oneOfThree();
      }
      previousPlatform = kVertical;
      break;
    }
    case kLInvert:
      spawnedObject = place(LRigt, kAfterLInvertZ);
      oneOfThree();
      previousPlatform = kLRigt;
      break;
    case kTurnRight:
      // Three draws in four lay a straight; a 0 lays the small jump, whose offset is measured from
      // this turn.
      if (draw(0, 3) != 0) {
        spawnedObject = place(VerticalPlatform, kIntoZFromTurn);
        oneOfThree();
        previousPlatform = kVertical;
      } else {
        laySmallJump();
      }
      break;
    case kLRigt:
      spawnedObject = place(VerticalPlatform, kIntoZFromLRigt);
      oneOfThree();
      previousPlatform = kVertical;
      break;
    case kTurnRightInvert:
      // SpawnX lays the same piece from this state, so an inverted turn is followed by a
      // horizontal straight whichever way was drawn.
      spawnedObject = place(HorizontalPlatform, kOpening);
      oneOfThree();
      previousPlatform = kHorizontal;
      break;
    default:
      break;
  }
}

// The straight behind it is vertical, so this one X step leaves the road heading Z.
void Spawner::layXGames() {
  place(XGames, kXGames);
  place(VerticalPlatform, kAfterXGames);
  previousPlatform = kVertical;
}

// The kFork state matches no case in SpawnX or SpawnZ, so Randomize adds no road until
// continueFork sets another state.
void Spawner::layFork() {
  place(Kilit, kForkOffset);
  kilit = false;
  previousPlatform = kFork;
}

// setPiece must run after spawnedObject is stored, as it may show that object's child 0.
// previousPlatform is left to the caller.
void Spawner::laySetPiece(const sb::Template& piece, const sb::Vec3& offset,
                          const sb::Vec3& after) {
  spawnedObject = place(piece, offset);
  setPiece();
  place(VerticalPlatform, after);
}

void Spawner::laySmallJump() {
  place(Small_Jump, kSmallJump);
  // The landing's height goes on in two additions, as the jump's pivots were measured.
  pos.x += kAfterSmallJumpX;
  pos.y += kAfterSmallJumpY[0];
  pos.y += kAfterSmallJumpY[1];
  pos.z += kAfterSmallJumpZ;
  // pos already stands at the landing, so the zero offset lays the straight there and brings
  // lastPosition up to date.
  spawnedObject = place(VerticalPlatform, sb::Vec3(0.0f));
  oneOfThree();
  previousPlatform = kVertical;
}

// From the opening's straight (heading X): a turn into Z first where the piece needs one.
void Spawner::layFirst(StartAt::Piece first) {
  if (previousPlatform != kHorizontal) return;
  pos = lastPosition;
  using P = StartAt::Piece;
  if (first == P::XGames) return layXGames();
  if (first == P::Fork) return layFork();
  place(TurnRightPlatform, kTurnRightOffset);
  if (first == P::SmallJump) return laySmallJump();
  // The loop and the drift zone are measured from a vertical straight, as in SpawnZ, so one is
  // laid between the turn and either of them.
  place(VerticalPlatform, kIntoZFromTurn);
  if (first == P::DoubleLoop)
    laySetPiece(Double_loop, kDoubleLoop, kAfterDoubleLoop);
  else
    laySetPiece(DriftZone, kDriftZone, kAfterDriftZone);
  previousPlatform = kVertical;
}

void Spawner::Level2Spawning() { invokeRepeating("Level2Randomize", 0.1f, spawnTime); }

void Spawner::Level2Randomize() {
  if (runIsOver()) {
    cancelInvoke("Level2Randomize");
    return;
  }
  if (draw(0, 1) == 1)
    Level2SpawnX();
  else
    Level2SpawnZ();
}

// Works without place and previousPlatform: it moves lastPosition itself, by the 10 units set in
// onStart, and lays an unturned block there.
void Spawner::Level2SpawnX() {
  lastPosition.x += turnPlatformSizeZ;
  pos = lastPosition;
  world().pools().take(VerticalPlatform, pos, sb::kIdentity);
  draw(0, 9);
  isRandomize = true;
  if (rand == 0) {
    // Only pos is raised for the capsule. lastPosition keeps the block's height, so the next block
    // is not lifted by 5.
    pos.y += kCapsuleHeight;
    world().instantiate(capsule, pos, sb::kIdentity);
  }
}

// Like Level2SpawnX but stepping towards -Z; here too a capsule comes with one block in ten.
void Spawner::Level2SpawnZ() {
  lastPosition.z -= turnPlatformSizeZ;
  pos = lastPosition;
  world().pools().take(VerticalPlatform, pos, sb::kIdentity);
  draw(0, 9);
  isRandomize = true;
  if (rand == 0) {
    pos.y += kCapsuleHeight;
    world().instantiate(capsule, pos, sb::kIdentity);
  }
}

// Counts on pos still being the fork's pivot. That holds because a step in the kFork state only
// sets pos to lastPosition, which layFork left equal to it.
void Spawner::continueFork(const sb::Vec3& branch) {
  pos = pos + branch;
  lastPosition = pos;
  world().pools().take(HorizontalPlatform, pos, HorizontalPlatform.rotation);
  previousPlatform = kHorizontal;
  isRandomize = true;
  for (int i = 0; i < kForkSteps; ++i) Randomize();
  // Set after the loop, so that none of the six steps just laid can be another fork.
  kilit = true;
}

void Spawner::SpawnLeft() { continueFork(kLeftBranch); }

void Spawner::SpawnRight() { continueFork(kRightBranch); }

void Spawner::DisableBlock() {
  if (Block) Block->setActive(false);
}

// Empties the text of the panel's first child, and only while TutorialTextIndex is 0.
void Spawner::TutorialTextChange() {
  if (TutorialTextIndex != 0 || !TutorialPannel || TutorialPannel->childCount() == 0) return;
  if (auto* text = TutorialPannel->child(0).getComponent<sb::Text>()) text->text.clear();
}
