#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

// Turns handbrake drifts into drift points. A physics step on drift grip with the gas and a
// steering pedal held, fast enough, adds to the current drift and keeps its sound going; three
// seconds after the last such step a fifth of the drift is banked into the total that the score
// manager stores at game over.
class DriftController : public sb::Component {
 public:
  static sb::Ref<DriftController> instance;

  sb::Ref<sb::GameObject> DriftPanel;  // its scale shows how big the drift is
  sb::Ref<sb::Text> DriftScore;        // "+" and the current drift's points
  sb::Ref<sb::Text> PlayerRefsDrift;   // the drift-point total
  std::int32_t intDriftScore = 0;
  std::int32_t currentCarSpeed = 0;
  float timeleft = 3.0f;
  float Drifttimeleft = 1.0f;
  bool ScoreWentBig = false;
  sb::Vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::int32_t total_driftScore = 0;
  bool DriftFlag = false;

 protected:
  void onCreate() override;
  void onStart() override;
  void onFixedUpdate() override;

 private:
  bool scoringStep() const;
  void keepDriftSoundGoing();
  void checkDriftAchievements();
  void DriftScoreGoNormal();
};
