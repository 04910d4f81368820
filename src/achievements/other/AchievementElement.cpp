/*
 * Fades the unlock banner in and passes a row's prize claim on to the achievements control once
 * the record proves unlocked and uncollected.
 */
#include "achievements/other/AchievementElement.h"

#include "achievements/FinishTutorial.h"
#include "achievements/main/AchievementsControl.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace Laurelite::Other {

void AchievementElement::onStart() {
  if (playAnimationInStart) Fade();
}

void AchievementElement::Fade() {
  sb::GameObject* banner = world().findWithTag("Super");
  if (!banner) return;
  if (auto* animator = banner->getComponent<sb::Animator>()) animator->play("Achievement_Fade");
}

void AchievementElement::GetPrizes() {
  auto& control = Main::AchievementsControl::Instance;
  if (!control) return;
  if (!FinishTutorial::CheckAchievements(achievementID)) return;
  Main::Achievement* record = control->FindAchievementByID(achievementID);
  // An already collected record returns here, so a repeated press does not reach the control's
  // GetPrizes.
  if (!record || record->GetPrizeCOllected()) return;
  control->GetPrizes(achievementID);
}

}  // namespace Laurelite::Other
