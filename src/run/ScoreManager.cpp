#include "run/ScoreManager.h"

#include "economy/PersistentKeys.h"
#include "platform/animation/Animator.h"
#include "platform/store/Saturate.h"
#include "run/DailyRoad.h"
#include "run/GameScript.h"
#include "run/ScoreLinks.h"

sb::Ref<ScoreManager> ScoreManager::instance;

void ScoreManager::onCreate() {
  if (!instance) instance = this;
  temp_coin_score = 0;
}

void ScoreManager::onStart() {
  sb::Store& s = store();
  score = 0;
  s.setInt(keys::score, 0);
  coin_score = s.getInt(keys::Paracik);
  balanceAtStart_ = coin_score;
  temp = sb::saturatingAdd(temp, s.getInt(keys::total));
}

void ScoreManager::onLateUpdate() {
  // Every tenth point hands the wheels their normal grip back, for as long as the score stays.
  if (score != 0 && score % 10 == 0) scorelinks::wheelsGoNormal(world());
}

// Quitting mid-run, or a phone ending the game in the background, keeps what the run picked up,
// as its game over would have.
void ScoreManager::onApplicationSuspend() {
  const GameScript* run = GameScript::instance.get();
  if (run && run->gameStart && !run->gameOver) StopScore();
}

void ScoreManager::StopScore() {
  sb::Store& s = store();
  s.setInt(keys::total, temp);
  s.setInt(keys::score, score);
  dailyroad::storeBest(world(), score);
  // The gallery, the wheel, adverts and prizes write the stored balance while this copy runs:
  // the run hands over only what it earned, on top of whatever the store holds by now.
  const std::int64_t earned = std::int64_t{coin_score} - balanceAtStart_;
  coin_score = sb::saturatingAdd(s.getInt(keys::Paracik), earned);
  balanceAtStart_ = coin_score;
  s.setInt(keys::Paracik, coin_score);
  s.setInt(keys::Driftcik, scorelinks::totalDriftScore(world()));
}

void ScoreManager::levelUp() {
  if (!GameScript::instance) return;
  GameScript& run = *GameScript::instance;
  run.LevelCount += 1;
  levelCount = run.LevelCount;
  run.LevelUptade();
}

void ScoreManager::InvokeCall() {
  if (ball) scorelinks::slowBallKeepingHeading(*ball, 5.0f);
  if (GameScript::instance) GameScript::instance->LevelUptade();
  if (!camera_current) return;
  if (auto* animation = camera_current->getComponent<sb::Animator>())
    animation->play("ScreenRedtoBlack");
}
