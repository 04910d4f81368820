#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace content {

// The end of a run closes in on its panel: as the game-over panel comes up (the camera already
// frozen on the fall), a veil under it darkens the road towards the panel's colour, so the
// figures stand out and the world steps back. Lives on the run's canvas and watches the panel.
class GameOverDim : public sb::Component {
 public:
  sb::Ref<sb::GameObject> panel;
  sb::Ref<sb::GameObject> veil;  // a screen-wide image drawn under the panel, hidden till then

  static constexpr float kSeconds = 0.6f;
  static constexpr float kDarkest = 0.55f;  // the veil's opacity once the panel is up

 protected:
  void onUpdate() override;

 private:
  float since_ = 0.0f;
};

}  // namespace content
