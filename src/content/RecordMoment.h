#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace content {

// The end of a run as the player hears and sees it: the fall's whistle as the game-over panel
// appears, then either the game-over notes or, when the run beat the best stored before it, the
// record fanfare and the gold NEW RECORD ribbon popping onto the panel. Lives on the run's
// canvas, which stays shown, and watches the panel.
class RecordMoment : public sb::Component {
 public:
  sb::Ref<sb::GameObject> panel;
  sb::Ref<sb::GameObject> ribbon;  // hidden until a record; its size pops in from nothing

  // How long after the panel appears the verdict sounds and the ribbon lands.
  static constexpr float kVerdictDelay = 0.55f;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  int bestBefore_ = 0;
  bool seen_ = false;
  bool announced_ = false;
  bool record_ = false;
  float since_ = 0.0f;
  sb::Vec2 ribbonSize_{0.0f};
};

}  // namespace content
