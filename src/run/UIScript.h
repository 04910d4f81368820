#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// The run scene's screens: the start screen, the in-run score line and pedals, and the game-over
// panel with its count-up of the run's coin pickups.
class UIScript : public sb::Component {
 public:
  static sb::Ref<UIScript> instance;

  sb::Ref<sb::GameObject> zigzagPanel;
  sb::Ref<sb::GameObject> gameOverPanel;
  sb::Ref<sb::GameObject> tapToStartText;
  sb::Ref<sb::Text> score;
  sb::Ref<sb::Text> scoreText;
  sb::Ref<sb::Text> highScoreCurrent;
  sb::Ref<sb::Text> highScoreGlobal;
  sb::Ref<sb::Text> highScoreGlobalText;
  sb::Ref<sb::Text> inGameScore;
  sb::Ref<sb::Text> Coin_count;
  sb::Ref<sb::Text> GameOverr;
  sb::Ref<sb::Text> GameOverrScore;
  sb::Ref<sb::Text> GameOverrScoreText;
  sb::Ref<sb::GameObject> controls;
  sb::Ref<sb::GameObject> resetButton;
  sb::Ref<sb::GameObject> CoinCount;
  sb::Ref<sb::GameObject> Add;
  sb::Ref<sb::GameObject> TutorialPannel;
  std::int32_t temp_coin_count = 0;
  bool IsGameOver = false;

  void GameStart();
  void GameOver();
  void CoinCountMEthod();
  void VisibleResetButton();
  void GameReset();
  void CarShop();
  // The tutorial's instruction panel: each step sets its text, plays the panel's "Tutorial"
  // animation and lights the pedals it names.
  void TutorialPannelMethod();
  void TutorialPannelMethodGas();
  void TutorialPannelMethodTurnRight();
  void TutorialPannelMethodTurnLeft();
  void NoTurn();
  void TutorialPannelMethodDrift();
  void FinishTheTutorial();
  void ActiveGas();
  void ActiveBrake();

  const sb::Operations& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;

 private:
  void offerVideo(int pickups);
  void instruct(const char* text);
  void playTutorial();
};
