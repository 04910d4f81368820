#include "achievements/other/AchievementElement.h"

#include "achievements/FinishTutorial.h"
#include "achievements/main/AchievementsControl.h"
#include "platform/core/World.h"

namespace Laurelite::Other {

void AchievementElement::onStart() {
  if (playAnimationInStart) Fade();
}

void AchievementElement::Fade() {
  sb::GameObject* banner = world().findWithTag("Super");
  if (!banner) return;
  (void)banner;  // played through the animation layer once it exists
}

void AchievementElement::GetPrizes() {
  auto& control = Main::AchievementsControl::Instance;
  if (!control) return;
  if (!FinishTutorial::CheckAchievements(achievementID)) return;
  Main::Achievement* record = control->FindAchievementByID(achievementID);
  if (!record || record->GetPrizeCOllected()) return;
  control->GetPrizes(achievementID);
}

}  // namespace Laurelite::Other
