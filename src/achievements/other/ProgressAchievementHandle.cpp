/*
 * Forwards one fixed step to the achievements control by record, header or id, and does nothing
 * while no control exists.
 */
#include "achievements/other/ProgressAchievementHandle.h"

#include "achievements/main/AchievementsControl.h"

namespace Laurelite::Other {

using Main::AchievementsControl;

// The step goes through the control rather than the record's own AddProgress, since it is the
// control that tells the observers.
void ProgressAchievementHandle::AddProgress(Main::ProgressAchievement& achievement) {
  if (AchievementsControl::Instance)
    AchievementsControl::Instance->AddProgressAchievement(achievement, countProgress);
}

void ProgressAchievementHandle::AddProgress(const std::string& header) {
  if (AchievementsControl::Instance)
    AchievementsControl::Instance->AddProgressAchievementByHeader(header, countProgress);
}

void ProgressAchievementHandle::AddProgress(std::int32_t id) {
  if (AchievementsControl::Instance)
    AchievementsControl::Instance->AddProgressAchievementByID(id, countProgress);
}

}  // namespace Laurelite::Other
