#include "run/GameScript.h"

#include <string>

#include "audio/EngineSounds.h"
#include "economy/PersistentKeys.h"
#include "platform/ui/Text.h"
#include "run/ScoreManager.h"
#include "run/UIScript.h"

sb::Ref<GameScript> GameScript::instance;

const sb::Operations& GameScript::operations() const {
  static const sb::Operations ops = sb::Operations::of<GameScript>(
      {{"StartEngine", &GameScript::StartEngine}, {"Stopp", &GameScript::Stopp}});
  return ops;
}

void GameScript::onCreate() {
  if (!instance) instance = this;
}

void GameScript::onStart() {
  sb::Store& s = store();
  keys::seed(s, keys::Paracik, keys::defaults::Paracik);
  keys::seed(s, keys::Driftcik, keys::defaults::Driftcik);
  keys::seed(s, keys::Tutorial, keys::defaults::Tutorial);
  keys::seed(s, keys::music, keys::defaults::music);
  keys::seed(s, keys::sfx, keys::defaults::sfx);
  keys::seed(s, keys::choosensong, keys::defaults::choosensong);
  // The wheel seeds its spins only once its window first opens; a prize of spins collected
  // before that must add to the three every player starts with, not to nothing.
  keys::seed(s, keys::wheelspin, keys::defaults::wheelspin);
  gameOver = false;
  gameStart = false;
}

void GameScript::GameStart() {
  invoke("StartEngine", 0.2f);
  if (UIScript::instance) UIScript::instance->GameStart();
  showLevelLabel();
  gameStart = true;
  invoke("Stopp", 2.0f);
}

void GameScript::GameOver() {
  // A run ended a second time (a restart pressed after the fall) stores its results only once:
  // storing the run's coin copy again would undo what a prize or an advert has paid since.
  const bool firstEnd = !gameOver;
  if (SettingsButton) SettingsButton->setActive(false);
  if (UIScript::instance && UIScript::instance->inGameScore)
    UIScript::instance->inGameScore->gameObject().setActive(false);
  sb::Store& s = store();
  if (s.getInt(keys::Testing) == keys::kTestDriveOn) {
    s.setInt(keys::SelectedCar, 0);
    s.setInt(keys::Testing, -1);
  }
  if (EngineSounds::instance && EngineSounds::instance->MusicSource2)
    EngineSounds::instance->MusicSource2->stop();
  if (UIScript::instance) UIScript::instance->GameOver();
  if (firstEnd && ScoreManager::instance) ScoreManager::instance->StopScore();
  gameOver = true;
  gameStart = false;
}

void GameScript::Stopp() {
  if (OtherPannel) OtherPannel->setActive(false);
}

void GameScript::StartEngine() {
  if (EngineSounds::instance) EngineSounds::instance->PlaySound(Engine);
}

void GameScript::LevelUptade() {
  if (!Level) return;
  if (auto* label = Level->getComponent<sb::Text>())
    label->text = "Level " + std::to_string(LevelCount);
}

void GameScript::showLevelLabel() {
  if (!Level) return;
  LevelUptade();
  Level->setActive(true);
}
