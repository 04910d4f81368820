#include "run/TriggerChecker.h"

#include <string>

#include "achievements/FinishTutorial.h"
#include "economy/PersistentKeys.h"
#include "platform/store/Saturate.h"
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

constexpr std::int32_t kCycleLength = 500;
constexpr std::int32_t kNightAt = 50;
constexpr std::int32_t kMorningAt = 150;

}  // namespace

std::int32_t TriggerChecker::cyclePosition(std::int32_t total) {
  if (total > kCycleLength) return ((total - (kCycleLength + 1)) % kCycleLength) + 1;
  return total;
}

TriggerChecker::LightSwitch TriggerChecker::lightSwitchAt(std::int32_t position, bool morningMode,
                                                          bool nightMode) {
  if (position == kNightAt && morningMode && !nightMode) return LightSwitch::ToNight;
  if (position == kMorningAt && !morningMode && nightMode) return LightSwitch::ToMorning;
  return LightSwitch::None;
}

void TriggerChecker::onTriggerExit(sb::GameObject&) { FallDown(); }

void TriggerChecker::FallDown() {
  if (!ScoreManager::instance) return;
  ScoreManager& manager = *ScoreManager::instance;
  sb::World& w = world();

  manager.temp = sb::saturatingAdd(manager.temp, 1);
  manager.score = sb::saturatingAdd(manager.score, 1);
  temp = manager.temp;
  score = manager.score;

  if (Spawner::instance) Spawner::instance->Randomize();
  w.destroy(gameObject(), 5.0f);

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

  for (const ScoreAchievement& a : kScoreAchievements) {
    if (FinishTutorial::CheckAchievements(a.id)) continue;
    if (score == a.threshold) FinishTutorial::GetAchievementss(a.id);
    break;
  }

  if (score == 50 && manager.levelCount == 0) manager.levelUp();
  if (score == 100 && manager.levelCount == 1) manager.levelUp();
  if (score == 150 && manager.levelCount == 2) manager.levelUp();
}
