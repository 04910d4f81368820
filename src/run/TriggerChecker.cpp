/*
 * Runs a road piece from the car's arrival to its return to the pool. Entry records the car; exit
 * forgets it, scores through FallDown and books a timed RemovePiece. If that timer finds a car on
 * the piece, it only sets a flag, and the exit that empties the piece hands it back. Scoring works
 * on the score keeper's counters, and the copies kept here serve the threshold checks.
 */
#include "run/TriggerChecker.h"

#include <string>

#include "achievements/FinishTutorial.h"
#include "economy/PersistentKeys.h"
#include "platform/store/Saturate.h"
#include "run/BallController.h"
#include "run/ScoreLinks.h"
#include "run/ScoreManager.h"
#include "track/Spawner.h"

namespace {

struct ScoreAchievement {
  std::int32_t id;
  std::int32_t threshold;
};
// In the order they are earned; only the first still locked one is looked at per platform.
constexpr ScoreAchievement kScoreAchievements[] = {{2, 40},   {6, 80},   {8, 150},  {13, 300},
                                                   {16, 500}, {18, 700}, {19, 1000}};

constexpr float kRemoveAfter = 5.0f;
constexpr std::int32_t kCycleLength = 500;
constexpr std::int32_t kNightAt = 50;
constexpr std::int32_t kMorningAt = 150;

bool isCar(const sb::GameObject& object) {
  return object.getComponent<BallController>() != nullptr;
}

}  // namespace

// Totals up to 500 pass unchanged, 0 included. Beyond that they wrap to 1..500, never to 0: 501
// gives 1, 1000 gives 500 and 1001 gives 1 again.
std::int32_t TriggerChecker::cyclePosition(std::int32_t total) {
  if (total > kCycleLength) return ((total - (kCycleLength + 1)) % kCycleLength) + 1;
  return total;
}

// Needs an exact position and exactly one mode on, so a scene with neither mode never switches.
// Position 50 in morning mode gives ToNight; position 51 gives None.
TriggerChecker::LightSwitch TriggerChecker::lightSwitchAt(std::int32_t position, bool morningMode,
                                                          bool nightMode) {
  if (position == kNightAt && morningMode && !nightMode) return LightSwitch::ToNight;
  if (position == kMorningAt && !morningMode && nightMode) return LightSwitch::ToMorning;
  return LightSwitch::None;
}

const sb::Operations& TriggerChecker::operations() const {
  static const sb::Operations ops =
      sb::Operations::of<TriggerChecker>({{"RemovePiece", &TriggerChecker::RemovePiece}});
  return ops;
}

void TriggerChecker::onCreate() { carsOn_.reserve(2); }

// A pooled piece keeps its old state, so a leftover timer or flag could take it away soon after it
// is laid again.
void TriggerChecker::onReuse() {
  carsOn_.clear();
  removalDue_ = false;
  cancelInvoke("RemovePiece");
}

void TriggerChecker::onTriggerEnter(sb::GameObject& other) {
  if (!isCar(other)) return;
  // A car already listed is not added twice, so a single exit is enough to clear it.
  for (const auto& car : carsOn_)
    if (car.get() == &other) return;
  carsOn_.emplace_back(other);
}

void TriggerChecker::onTriggerExit(sb::GameObject& other) {
  // Cars that no longer exist are dropped too; otherwise a dead reference would keep the piece
  // from ever counting as empty.
  std::erase_if(carsOn_,
                [&](const sb::Ref<sb::GameObject>& car) { return !car || car.get() == &other; });
  FallDown();
  if (removalDue_ && carsOn_.empty()) world().pools().giveBack(gameObject());
}

void TriggerChecker::RemovePiece() {
  std::erase_if(carsOn_, [](const sb::Ref<sb::GameObject>& car) { return !car; });
  if (carsOn_.empty())
    world().pools().giveBack(gameObject());
  else
    removalDue_ = true;
}

void TriggerChecker::FallDown() {
  if (!ScoreManager::instance) return;
  ScoreManager& manager = *ScoreManager::instance;
  sb::World& w = world();

  manager.temp = sb::saturatingAdd(manager.temp, 1);
  manager.score = sb::saturatingAdd(manager.score, 1);
  temp = manager.temp;
  score = manager.score;

  if (Spawner::instance) Spawner::instance->Randomize();
  invoke("RemovePiece", kRemoveAfter);

  // The night and morning marks are cycle positions, so a total of 550 must become 50 before the
  // lookup.
  temp = cyclePosition(temp);

  const LightSwitch change =
      lightSwitchAt(temp, scorelinks::morningMode(w), scorelinks::nightMode(w));
  if (change != LightSwitch::None) {
    if (change == LightSwitch::ToNight)
      scorelinks::switchToNight(w);
    else
      scorelinks::switchToMorning(w);
    store().setInt(keys::total, 0);
    temp = 0;
  }

  scorelinks::setInGameScore(w, "Score: " + std::to_string(score));

  // Unlocked entries are skipped and the loop stops at the first locked one. While id 2 is locked,
  // a score of 80 grants nothing, because only its threshold of 40 is compared.
  for (const ScoreAchievement& a : kScoreAchievements) {
    if (FinishTutorial::CheckAchievements(a.id)) continue;
    if (score == a.threshold) FinishTutorial::GetAchievementss(a.id);
    break;
  }

  // The levels form a chain: 100 counts only if the level is already 1, and 150 only if it is 2.
  // levelUp refreshes levelCount, and leaves it alone when there is no GameScript.
  if (score == 50 && manager.levelCount == 0) manager.levelUp();
  if (score == 100 && manager.levelCount == 1) manager.levelUp();
  if (score == 150 && manager.levelCount == 2) manager.levelUp();
}
