#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// The tutorial's finishing line (it stores the tutorial as done and congratulates the player),
// and the gateway through which the whole game awards
// achievements by id. Ask first, award only what is still locked:
//
//   if (!FinishTutorial::CheckAchievements(14)) FinishTutorial::GetAchievementss(14);
//
// The gateway needs no finishing line in the scene (a normal run has none): both operations go
// straight to the achievements control in its slot. Without a control there is nothing to award,
// and CheckAchievements answers true so that callers leave it alone.
class FinishTutorial : public sb::Component {
 public:
  static sb::Ref<FinishTutorial> instance;

  static bool CheckAchievements(std::int32_t i);
  static void GetAchievementss(std::int32_t i);

 protected:
  void onCreate() override;
  void onTriggerEnter(sb::GameObject& other) override;
};
