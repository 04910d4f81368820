#pragma once

#include "platform/core/Component.h"

// Plays the tutorial again: the next load of the run scene is a tutorial run.
class Tutorial : public sb::Component {
 public:
  void StartTutorial();
};
