#pragma once

#include "platform/core/Component.h"

// Behind the start screen's achievements button.
class AchievementsManager : public sb::Component {
 public:
  sb::Ref<sb::GameObject> achievementWindow;

  void OpenAchievementWindow();
};
