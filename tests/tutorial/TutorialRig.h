#pragma once

// Scene 0 on a fresh store: the tutorial run, its pedals pressed by fingers as a player would.

#include <string>

#include "content/HudNames.h"
#include "harness/TestWorld.h"
#include "platform/core/World.h"
#include "platform/animation/Animator.h"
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
  }
  void release(Pedal p) {
    t.release(pedal(p), p + 1);
    held[p] = false;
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

  // Plays one frame as a player who does what the panel says: waits for the lit pedals to
  // answer, lifts a finger to press again when the game stands still, and once every pedal
  // answers, steers for the middle of the road ahead.
  void playFrame() {
    const std::string text = instruction();
    if (pedals().final) {
      hold(kBrake, false);
      if (!held[kBrake]) hold(kGas, true);
      steerFor(roadZ);
    } else if (frozen()) {
      if (text == "tap the gas to speed up") {
        hold(kLeft, false);
        hold(kRight, false);
        hold(kGas, !held[kGas]);
      } else if (text == "tap the gas and right arrow to turn" ||
                 text == "tap the gas and left arrow to turn") {
        const Pedal arrow = text.find("right") != std::string::npos ? kRight : kLeft;
        if (held[kGas]) {
          release(kGas);
        } else {
          press(kGas);
          press(arrow);
        }
      } else if (text == "tap the brake to start drifting") {
        hold(kBrake, true);
      }
    } else if (text == "tap the gas to speed up" && responds(kGas)) {
      hold(kGas, true);
    }
    t.stepFrames(1);
  }
  float roadZ = 0.0f;

 private:
  // The last stretch runs along +x; aims 4 units ahead.
  void steerFor(float z) {
    const sb::Vec3 v = car().rb->velocity();
    const float speed = glm::length(v);
    const float ahead = carAt().z + (speed > 0.5f ? v.z / speed * 4.0f : 0.0f);
    // Right of +x is -z. Lifts go first, so that a swap never ends on a release's 0.
    const bool right = ahead > z + 0.6f;
    const bool left = ahead < z - 0.6f;
    if (!right) hold(kRight, false);
    if (!left) hold(kLeft, false);
    if (right) hold(kRight, true);
    if (left) hold(kLeft, true);
  }
};

}  // namespace tutorialtest
