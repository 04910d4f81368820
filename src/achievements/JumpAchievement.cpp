/*
 * Awards id 4 only while the gateway reports it as still locked.
 */
#include "achievements/JumpAchievement.h"

#include "achievements/FinishTutorial.h"

void JumpAchievement::onTriggerEnter(sb::GameObject& /*other*/) {
  if (!FinishTutorial::CheckAchievements(4)) FinishTutorial::GetAchievementss(4);
}
