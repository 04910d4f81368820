#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

// The frame-time overlay: the smoothed real frame time and frame rate at the top left, drawn
// over everything while it is switched on (the --fps option or the settings switch, stored as
// "fps").
class FrameRate : public sb::Component {
 public:
  // "16.7 ms (60 fps)"; empty for a smoothed time of 0 (no frame measured yet).
  static std::string overlayText(float deltaTime);
  // The label's rectangle and style on a screen of that size in pixels.
  static sb::Rect overlayRect(sb::Vec2 screen);
  static sb::GuiStyle overlayStyle(sb::Vec2 screen);

  // Whether a scene that loads now shows the overlay.
  static bool startsShown(const sb::World& world);
  bool shown() const { return shown_; }
  // The settings switch: shows or hides the overlay and remembers the choice.
  void setShown(bool shown);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onGui() override;

 private:
  float deltaTime = 0.0f;  // smoothed, seconds
  bool shown_ = false;
};

// Present in a world started with --fps: the overlay shows whatever the stored switch says.
struct ShowFrameRate : sb::WorldSystem {};
