#pragma once

// Scene 0 on a fresh store: the tutorial run, its pedals pressed by fingers as a player would.

#include <cstdio>
#include <string>

#include "content/HudNames.h"
#include "harness/TestWorld.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"
#include "run/UIScript.h"
#include "tutorial/TutorialPedals.h"
#include "vehicle/CarSelect.h"
#include "vehicle/SimpleCarController.h"

namespace tutorialtest {

enum Pedal { kGas, kBrake, kLeft, kRight };

struct TutorialRig {
  sbtest::TestWorld t;

  // Loads scene 0 as a first launch does; `stored` < 0 leaves "Tutorial" missing.
  void load(int stored = -1) {
    if (stored >= 0) t.store().setInt("Tutorial", stored);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
  }
  void start() {
    char line[32];
    std::snprintf(line, sizeof line, "%.6f tap\n", t.world.time().unscaledTime);
    script += line;
    t.tap();
    t.stepFrames(1);
  }

  TutorialPedals& pedals() { return *TutorialPedals::instance; }
  UIScript& hud() { return *UIScript::instance; }
  std::string instruction() {
    return hud().TutorialPannel->child(0).getComponent<sb::Text>()->text;
  }
  bool frozen() { return t.world.time().timeScale == 0.0f; }
  SimpleCarController& car() {
    CarSelect& cars = *CarSelect::instance;
    return *cars.CarArray[cars.selected_car]->getComponent<SimpleCarController>();
  }
  sb::Vec3 carAt() { return car().transform().position(); }

  sb::GameObject& pedal(Pedal p) {
    const TutorialPedals& s = pedals();
    const sb::Ref<sb::GameObject>* all[] = {&s.Gas, &s.Brake, &s.Left, &s.Right};
    return **all[p];
  }
  sb::GameObject& highlight(Pedal p) {
    const TutorialPedals& s = pedals();
    const sb::Ref<sb::GameObject>* all[] = {&s.GasP, &s.BrakeP, &s.LeftP, &s.RightP};
    return **all[p];
  }
  bool lit(Pedal p) { return highlight(p).activeSelf(); }
  bool responds(Pedal p) { return TutorialPedals::takesTouches(pedal(p)); }

  // One finger per pedal (finger 0 is the tap's); seen by the next frame.
  void press(Pedal p) {
    t.press(pedal(p), p + 1);
    held[p] = true;
    record("press", p);
  }
  void release(Pedal p) {
    t.release(pedal(p), p + 1);
    held[p] = false;
    record("release", p);
  }
  // What was pressed, as an input file for the program (its times on the unscaled clock).
  std::string script;
  void record(const char* verb, Pedal p) {
    static const char* const names[] = {"gas", "brake", "left", "right"};
    char line[64];
    std::snprintf(line, sizeof line, "%.6f %s %s\n", t.world.time().unscaledTime, verb, names[p]);
    script += line;
  }
  void hold(Pedal p, bool on) {
    if (held[p] != on) on ? press(p) : release(p);
  }
  bool held[4] = {false, false, false, false};

  // The volume on the tutorial track named after the course's mark, entered by the car.
  sb::GameObject& volume(const char* mark) { return *t.world.find(mark); }
  void enter(const char* mark) {
    sb::GameObject& v = volume(mark);
    for (const auto& c : v.components()) c->triggerEntered(car().gameObject());
  }

  // Plays one frame as a player who presses exactly what the highlights light and nothing else:
  // lit pedals held, the rest let go; when the game stands still, the lit pedals are lifted and
  // pressed again; a lit pedal that does not answer yet is pressed once it does.
  void playFrame() {
    const Pedal all[] = {kGas, kBrake, kLeft, kRight};
    if (frozen() && !liftedForFreeze_) {
      for (Pedal p : all) hold(p, false);
      liftedForFreeze_ = true;
    } else {
      liftedForFreeze_ = false;
      // Lifts go first, so that swapping arrows never ends on a release's 0.
      for (Pedal p : all)
        if (!lit(p)) hold(p, false);
      for (Pedal p : all)
        if (lit(p) && responds(p)) hold(p, true);
    }
    t.stepFrames(1);
  }

 private:
  bool liftedForFreeze_ = false;
};

}  // namespace tutorialtest
