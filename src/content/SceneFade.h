#pragma once

#include "platform/core/Component.h"

namespace content {

// A scene opens out of the panel colour instead of cutting in: a screen-wide veil over every
// canvas fades away in a quarter of a second and then hides. It never takes a touch.
class SceneFade : public sb::Component {
 public:
  static constexpr float kSeconds = 0.25f;

 protected:
  void onUpdate() override;

 private:
  float elapsed_ = 0.0f;
};

// The veil for the scene being built.
void fadeIntoScene(sb::World& world);

}  // namespace content
