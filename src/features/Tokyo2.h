#pragma once

#include "platform/core/Component.h"

// The drift zone's second gate: the camera plays the zone's second look, and the run's fall
// height drops 0.37 for good (each entry lowers it again), so a car that slides off the zone
// falls a little further before the run is over.
class Tokyo2 : public sb::Component {
 public:
  sb::Ref<sb::GameObject> camera1;

 protected:
  void onStart() override;
  void onTriggerEnter(sb::GameObject& other) override;
};
