#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "achievements/main/Achievement.h"
#include "achievements/main/IObserver.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace sb {
class Image;
class Text;
}  // namespace sb

namespace Laurelite::Main {

// The achievements window's list: a row per record with title, state, icon and prize, lit cyan
// while a prize waits and dimmed once it is collected. Built when it first runs, then kept up
// to date by the control's notifications.
class AchievementsList final : public sb::Component, public IObserver {
 public:
  std::string LOCK_STATE = "locked";
  std::string UNLOCK_STATE = "unlocked";
  // One row: an image of its own (the background), an AchievementElement and four children.
  sb::Template rowTemplate;
  std::string headerName = "header";
  std::string stateName = "state";
  std::string iconName = "icon";
  std::string prizeName = "prize";
  sb::Ref<sb::GameObject> achievementsGrid;
  std::string lockColor = "#E83838";
  std::string unlockColor = "#1CC046";
  sb::Vec4 colorState{0.0f};
  std::vector<sb::Ref<sb::GameObject>> achievementInstances;

  void OnUpdate(sb::GameObject* element, std::int32_t idAchievement) override;
  void OnProgressUpdate(sb::GameObject* element, std::int32_t idAchievements) override;

 protected:
  void onStart() override;

 private:
  void InitList(const sb::Template& row);
  void OutputInfo(const Achievement& achievement, sb::Text& header, sb::Text& state,
                  sb::Image& icon, sb::Image& prize, sb::GameObject& row);
  void refresh(std::int32_t id);
  bool fill(const Achievement& achievement, sb::GameObject& row);
};

}  // namespace Laurelite::Main
