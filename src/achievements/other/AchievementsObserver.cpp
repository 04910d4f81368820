#include "achievements/other/AchievementsObserver.h"

#include "achievements/main/AchievementsControl.h"
#include "achievements/other/AchievementElement.h"
#include "audio/SoundEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace Laurelite::Other {

using Main::AchievementsControl;

// At creation rather than at the first run: the normal-start award (id 12) is made in another
// component's first run, and the banner must already be listening then.
void AchievementsObserver::onCreate() {
  if (AchievementsControl::Instance) AchievementsControl::Instance->AddObserver(*this);
  InitAllUnlockEvents();
}

void AchievementsObserver::InitAllUnlockEvents() {
  UnlockAchievementEvent.push_back([this] { SoundPlay(); });
}

// The chime is an effect: the settings panel's effects switch silences it with the others.
void AchievementsObserver::SoundPlay() {
  if (achievementUnlockSound && soundEffectsOn(store())) achievementUnlockSound->play();
}

void AchievementsObserver::OnUpdate(sb::GameObject* element, std::int32_t idAchievement) {
  achievement = element;
  for (const UnlockEffect& effect : UnlockAchievementEvent) effect();
  Main::Achievement* record =
      AchievementsControl::Instance
          ? AchievementsControl::Instance->FindAchievementByID(idAchievement)
          : nullptr;
  // A collected prize is only worth the sound.
  if (!record || record->GetPrizeCOllected()) return;
  if (Info) Info->text = record->GetHeader();
  if (element)
    if (auto* banner = element->getComponent<AchievementElement>()) banner->Fade();
}

void AchievementsObserver::OnProgressUpdate(sb::GameObject*, std::int32_t) {}

}  // namespace Laurelite::Other
