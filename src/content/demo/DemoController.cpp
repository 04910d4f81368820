/*
 * Turns one button press into a hop, a chirp, a new count and a lit button face, and draws a
 * readout of the frame time. The scene's builder fills in the object references, and each is
 * tested before use, so some may stay unset.
 */
#include "content/demo/DemoController.h"

#include <cstdio>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content::demo {

// A chirp at the start, so a run without a player still proves the sound path.
void DemoController::onStart() {
  if (speaker) speaker->playOneShot(chirp);
}

void DemoController::pressed() {
  ++presses_;
  if (car) car->play("Hop");
  if (speaker) speaker->playOneShot(chirp);
  if (counter)
    counter->text = "Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times");
  if (buttonFace) buttonFace->color = {1.0f, 0.75f, 0.2f, 1.0f};
}

void DemoController::released() {
  // The same blue that buildDemoScene gives the face, so a release restores its first look.
  if (buttonFace) buttonFace->color = {0.15f, 0.55f, 0.95f, 1.0f};
}

void DemoController::onGui() {
  const sb::Vec2 screen = sb::gui::screenSize(world());
  char line[64];
  std::snprintf(line, sizeof line, "%.1f ms  frame %llu", time().unscaledDeltaTime * 1000.0f,
                static_cast<unsigned long long>(time().frameCount));
  sb::GuiStyle style;
  style.alignment = sb::Anchor::UpperRight;
  // A screen 1080 high gives size 30.
  style.fontSize = static_cast<int>(screen.y / 36.0f);
  style.color = {0.05f, 0.05f, 0.2f, 1.0f};
  sb::gui::label(world(), {{0.0f, 8.0f}, {screen.x - 12.0f, screen.y / 20.0f}}, line, style);
}

}  // namespace content::demo
