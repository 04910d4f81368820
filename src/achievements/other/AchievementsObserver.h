#pragma once

#include <functional>
#include <vector>

#include "achievements/main/IObserver.h"
#include "platform/core/Component.h"

namespace sb {
class AudioSource;
class Text;
}  // namespace sb

namespace Laurelite::Other {

// The unlock banner: plays the unlock sound on every change it hears, and for a fresh unlock
// writes the title and fades the banner in.
class AchievementsObserver final : public sb::Component, public Main::IObserver {
 public:
  using UnlockEffect = std::function<void()>;

  sb::Ref<sb::AudioSource> achievementUnlockSound;
  sb::Ref<sb::GameObject> achievement;  // the element template of the last notification
  sb::Ref<sb::Text> Info;

  void OnUpdate(sb::GameObject* element, std::int32_t idAchievement) override;
  void OnProgressUpdate(sb::GameObject* element, std::int32_t idAchievements) override;

 protected:
  void onCreate() override;

 private:
  void InitAllUnlockEvents();
  void SoundPlay();

  std::vector<UnlockEffect> UnlockAchievementEvent;
};

}  // namespace Laurelite::Other
