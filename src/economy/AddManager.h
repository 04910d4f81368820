#pragma once

#include <string>
#include <string_view>

#include "platform/ads/AdvertService.h"
#include "platform/core/Component.h"

// The advert bridge: initialises the advert service once a launch, shows the "video" and
// "rewardedVideo" placements when asked, holds the music while an advert runs and pays what a
// finished one earns. It lives for the whole launch; a copy that comes with a later scene load
// only seeds "Testing".
class AddManager : public sb::Component, public sb::AdvertListener {
 public:
  static sb::Ref<AddManager> instance;

  static constexpr std::string_view kVideo = "video";
  static constexpr std::string_view kRewardedVideo = "rewardedVideo";

  void InitilizeAdd();
  // Each shows its placement when the service has it ready, and says whether it did.
  bool ShowVideoAdd();
  bool ShowRewardVideoAdd();

  const std::string& gameId() const { return Id; }

  void onAdvertReady(std::string_view placement) override;
  void onAdvertError(std::string_view message) override;
  void onAdvertStart(std::string_view placement) override;
  void onAdvertFinish(std::string_view placement, sb::AdvertResult result) override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  bool show(std::string_view placement);
  void reward(std::string_view placement);
  void handBackUnfinishedTestDrive();
  void musicOn();
  void musicOff();

  std::string Id;
  sb::AdvertService* adverts_ = nullptr;  // the world's, which outlives every component
};
