#include "achievements/FinishTutorial.h"

#include "achievements/main/AchievementsControl.h"
#include "economy/PersistentKeys.h"
#include "platform/store/Store.h"
#include "run/UIScript.h"

sb::Ref<FinishTutorial> FinishTutorial::instance;

void FinishTutorial::onCreate() {
  if (!instance) instance = this;
}

void FinishTutorial::onTriggerEnter(sb::GameObject& /*other*/) {
  UIScript* hud = UIScript::instance.get();
  if (hud && hud->GameOverr) hud->GameOverr->text = "congrats!";
  store().setInt(keys::Tutorial, keys::kTutorialFinished);
  // Asked of the control itself, not through the gateway: with no control there is no record to
  // award, and the tutorial still counts as finished.
  if (auto& control = Laurelite::Main::AchievementsControl::Instance)
    if (!control->ShowAchievementsState(0)) control->GetAchievement(0);
  if (hud) hud->FinishTheTutorial();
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
