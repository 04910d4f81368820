#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// The spine of a run in scene 0: seeds the first-start keys, starts the run on the player body's
// first tap, ends it on a fall or a restart, and keeps the level label.
class GameScript : public sb::Component {
 public:
  static sb::Ref<GameScript> instance;

  sb::Ref<sb::GameObject> Level;          // carries the level label's text widget
  sb::Ref<sb::GameObject> OtherPannel;    // hidden 2 s after the run starts
  std::shared_ptr<const sb::AudioClip> Engine;
  bool gameOver = false;
  bool gameStart = false;
  std::int32_t LevelCount = 0;
  sb::Ref<sb::GameObject> SettingsButton;

  void GameStart();
  void GameOver();
  void Stopp();
  void StartEngine();
  void LevelUptade();

  const sb::Operations& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void showLevelLabel();
};
