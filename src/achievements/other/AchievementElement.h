#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace Laurelite::Other {

// Sits on every row of the achievements list and on the control's element template: knows which
// achievement it stands for, fades the unlock banner in, and collects the row's prize.
class AchievementElement final : public sb::Component {
 public:
  std::int32_t GetAchievementID() const { return achievementID; }
  std::int32_t SetAchievementID(std::int32_t id) {
    achievementID = id;
    return id;
  }
  bool SetAnimationState(bool state) {
    playAnimationInStart = state;
    return state;
  }
  bool playsAnimationInStart() const { return playAnimationInStart; }

  // Plays "Achievement_Fade" from its start on the banner tagged "Super".
  void Fade();
  // Bound to the row's collect control: pays only for an unlocked, not yet collected prize.
  void GetPrizes();

 protected:
  void onStart() override;

 private:
  bool playAnimationInStart = false;
  std::int32_t achievementID = 0;
};

}  // namespace Laurelite::Other
