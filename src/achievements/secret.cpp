/*
 * Awards achievement 20 on entry, unless the check finds it already held.
 */
#include "achievements/secret.h"

#include "achievements/FinishTutorial.h"

void secret::onTriggerEnter(sb::GameObject& /*other*/) {
  if (!FinishTutorial::CheckAchievements(20)) FinishTutorial::GetAchievementss(20);
}
