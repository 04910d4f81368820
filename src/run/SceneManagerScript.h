#pragma once

#include "platform/core/Component.h"

// The two scene-change buttons: to the car gallery and back to the endless run.
class SceneManagerScript : public sb::Component {
 public:
  void GoToGallery();
  void GoToEndlessMode();
};
