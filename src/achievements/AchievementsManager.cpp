/*
 * Activates the window if its reference is set and otherwise does nothing.
 */
#include "achievements/AchievementsManager.h"

void AchievementsManager::OpenAchievementWindow() {
  if (achievementWindow) achievementWindow->setActive(true);
}
