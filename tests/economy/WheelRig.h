#pragma once

// Scene 0 with the fortune wheel's window opened from the start screen, as a player opens it.
// Spins are pressed on the spin button; where a test needs a given sector it first turns the
// wheel to where an earlier spin would have left it, so that this spin stops there.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "content/WheelNames.h"
#include "economy/FortuneWheel.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/animation/Animator.h"

namespace wheeltest {

namespace names = content::wheel;

struct WheelRig {
  sbtest::TestWorld t;

  explicit WheelRig(std::initializer_list<std::pair<const char*, int>> stored = {},
                    std::uint64_t seed = 1)
      : t(seed) {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    for (const auto& [key, value] : stored) t.store().setInt(key, value);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
  }

  // The wheel's own references reach the controls it hides; find sees only shown objects.
  sb::GameObject& find(const char* name) {
    if (FortuneWheel::instance) {
      FortuneWheel& w = wheel();
      const std::pair<const char*, sb::Ref<sb::GameObject>*> held[] = {
          {names::kSpinButton, &w.spinButton},     {names::kFreeSpins, &w.FreeSpins},
          {names::kGetPanel, &w.getpannel},        {names::kBustedPanel, &w.bustedpannel},
          {names::kNextLevelButton, &w.nextlevel}, {names::kBackButton, &w.backButton}};
      for (const auto& [key, ref] : held)
        if (std::string_view(name) == key) return **ref;
    }
    sb::GameObject* found = t.world.find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // A press and a release over the widget's middle, a frame apart.
  void click(const char* name) {
    sb::GameObject& widget = find(name);
    t.press(widget, 5);
    t.stepFrames(1);
    t.release(widget, 5);
    t.stepFrames(1);
  }
  void open() {
    click(names::kOpenButton);
    t.stepFrames(1);
  }
  FortuneWheel& wheel() { return *FortuneWheel::instance; }
  int stored(const char* key) { return t.store().getInt(key); }
  bool shown(const char* name) { return find(name).activeInHierarchy(); }

  // Puts the wheel at `degrees`.
  void turnTo(float degrees) {
    wheel().transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), sb::Vec3(0, 0, 1)));
  }
  // Presses spin and lets the wheel run out; returns the frames it turned.
  int spinOut() {
    click(names::kSpinButton);
    int frames = 0;
    while (wheel().spinning() && frames < 1000) {
      t.stepFrames(1);
      ++frames;
    }
    return frames;
  }
  // A spin that stops at `angle`, a whole number of degrees that is a multiple of 9 so that no
  // last nudge moves it. The frame of the click draws the step count and makes the first
  // 5-degree step; the wheel is then set back by what the remaining steps will turn.
  void spinTo(int angle) {
    sb::GameObject& button = find(names::kSpinButton);
    t.press(button, 5);
    t.stepFrames(1);
    t.release(button, 5);
    t.stepFrames(1);
    const int n = wheel().steps();
    double rest = 0.0, step = 5.0 - 5.0 / n;
    for (int i = 1; i < n; ++i) {
      rest += step;
      step -= step / n;
    }
    turnTo(static_cast<float>(angle - std::fmod(rest, 360.0)));
    while (wheel().spinning()) t.stepFrames(1);
  }
  // Wins at the current level on the sector of prize `index` (0 for A ... 5 for F).
  void winOn(int index) {
    static constexpr int kPrizeAngles[6] = {27, 90, 153, 207, 270, 333};
    spinTo(kPrizeAngles[index]);
  }
};

}  // namespace wheeltest
