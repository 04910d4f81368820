#pragma once

// Scene 0 on a normal run (the tutorial done), with the pause panel's controls at hand.

#include <string>

#include "audio/EngineSounds.h"
#include "content/HudNames.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "run/GameScript.h"
#include "run/PauseMenu.h"
#include "vehicle/CarSelect.h"
#include "vehicle/SimpleCarController.h"

namespace pausetest {

struct PauseRig {
  explicit PauseRig(float frameTime = 1.0f / 60.0f, bool tutorialDone = true) : t(1, frameTime) {
    if (tutorialDone) t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
  }
  // The tap, and the frame after it that offers the pause button.
  void start() {
    t.tap();
    t.stepFrames(2);
  }

  // Shown objects only, as a finger finds them.
  sb::GameObject& object(const char* name) {
    sb::GameObject* found = t.world.find(name);
    EXPECT_NE(found, nullptr) << name << " is not shown";
    return *found;
  }
  bool shown(const char* name) { return t.world.find(name) != nullptr; }
  // A quick press and release of a button, as a finger makes it (finger 5, away from the pedals).
  void click(const char* name) {
    t.press(object(name), 5);
    t.stepFrames(1);
    t.release(object(name), 5);
    t.stepFrames(1);
  }
  void key(sb::Key k) {
    t.world.input().queueKey(k, true);
    t.stepFrames(1);
    t.world.input().queueKey(k, false);
    t.stepFrames(1);
  }

  bool paused() { return PauseMenu::GameIsPaused; }
  float timeScale() { return t.world.time().timeScale; }
  GameScript& run() { return *GameScript::instance; }
  PauseMenu& menu() { return *PauseMenu::instance; }
  sb::AudioSource& engine() { return *EngineSounds::instance->MusicSource2; }
  SimpleCarController& car() { return *SimpleCarController::instance; }
  sb::RigidBody& body() { return *car().gameObject().getComponent<sb::RigidBody>(); }

  sbtest::TestWorld t;
};

}  // namespace pausetest
