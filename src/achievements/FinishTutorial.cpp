#include "achievements/FinishTutorial.h"

#include "achievements/main/AchievementsControl.h"

sb::Ref<FinishTutorial> FinishTutorial::instance;

void FinishTutorial::onCreate() {
  if (!instance) instance = this;
}

bool FinishTutorial::CheckAchievements(std::int32_t i) {
  auto& control = Laurelite::Main::AchievementsControl::Instance;
  if (!control) return true;
  return control->ShowAchievementsState(i);
}

void FinishTutorial::GetAchievementss(std::int32_t i) {
  auto& control = Laurelite::Main::AchievementsControl::Instance;
  if (control) control->GetAchievement(i);
}
