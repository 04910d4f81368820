#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace sb {
class AdvertService;
}

// A control that asks for an advert: its button is dimmed while the service has no advert of
// its placement ready (a press then does nothing). In the gallery it offers the test drive
// only for a car the player does not own yet.
class AdvertOffer : public sb::Component {
 public:
  std::string_view placement;
  sb::Ref<sb::GameObject> button;
  bool onlyForCarsNotOwned = false;

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  const sb::AdvertService* adverts_ = nullptr;  // the world's, which outlives every component
};
