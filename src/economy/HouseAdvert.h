#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace sb {
class LocalAdvertService;
}
class AddManager;

// Draws the house advert while the local advert service runs one: the full-screen panel, the
// seconds left, the bar that fills to the end, and the skip control once the advert lets the
// player skip. It sits with the advert bridge and draws only for the bridge of the launch.
class HouseAdvert : public sb::Component {
 public:
  sb::Ref<AddManager> bridge;
  sb::Ref<sb::GameObject> panel;
  sb::Ref<sb::Text> countdown;
  sb::Ref<sb::Text> reward;
  sb::Ref<sb::GameObject> progress;  // its width follows the time run
  sb::Ref<sb::GameObject> skipButton;
  float progressWidth = 0.0f;

  void Skip();

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  sb::LocalAdvertService* adverts_ = nullptr;  // the world's, which outlives every component
};
