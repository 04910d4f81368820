/*
 * Awards id 11 only while the gateway reports it as still locked.
 */
#include "achievements/DriftAchievement.h"

#include "achievements/FinishTutorial.h"

void DriftAchievement::onTriggerEnter(sb::GameObject& /*other*/) {
  if (!FinishTutorial::CheckAchievements(11)) FinishTutorial::GetAchievementss(11);
}
