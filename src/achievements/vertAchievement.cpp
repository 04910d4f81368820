/*
 * Awards achievement 13 on entry, unless the check finds it already held.
 */
#include "achievements/vertAchievement.h"

#include "achievements/FinishTutorial.h"

void vertAchievement::onTriggerEnter(sb::GameObject& /*other*/) {
  if (!FinishTutorial::CheckAchievements(13)) FinishTutorial::GetAchievementss(13);
}
