/*
 * Awards id 7 only while the gateway reports it as still locked.
 */
#include "achievements/LoopAchievement.h"

#include "achievements/FinishTutorial.h"

void LoopAchievement::onTriggerEnter(sb::GameObject& /*other*/) {
  if (!FinishTutorial::CheckAchievements(7)) FinishTutorial::GetAchievementss(7);
}
