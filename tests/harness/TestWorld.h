#pragma once

// The test harness every suite builds on.
//
//   TestWorld t;                      // a world on the in-memory store, seeded with 1
//   t.loadScene(content::kRunScene);  // or build objects by hand: t.world.createObject(...)
//   t.stepFrames(10);                 // fixed frame time, 1/60 s unless given
//   t.stepSeconds(2.0);
//   t.tap();                          // a primary press seen by the next frame
//   t.press(gasPedal, 0); t.release(0);  // finger 0 on a widget, then lifted (next frame)
//   t.store().getInt(keys::Paracik);
//   GameScript::instance->gameStart;  // components are read through their singleton slots
//
// Every run on a TestWorld is a pure function of its seed, its store and the inputs given.
// The world has the same engine systems as the game, in their headless form (null renderer,
// virtual sound, real physics): see sb::installEngineSystems.

#include <cmath>
#include <memory>

#include "audio/BackGroundSound.h"
#include "content/Scenes.h"
#include "platform/app/EngineSystems.h"
#include "platform/assets/Assets.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/CanvasSystem.h"

namespace sbtest {

class TestWorld {
 public:
  explicit TestWorld(std::uint64_t seed = 1, float frameTime = 1.0f / 60.0f)
      : TestWorld(std::make_unique<sb::MemoryStore>(), seed, frameTime) {}
  TestWorld(std::unique_ptr<sb::Store> backing, std::uint64_t seed, float frameTime)
      : frameTime_(frameTime), world(std::move(backing), seed) {
    sb::installEngineSystems(world, sb::EngineConfig{true});
    content::registerScenes(world);
  }

  // Once per launch the achievements control reloads scene 0 at the end of the first frame; a
  // test starts from the scene that reload builds.
  void loadScene(int index) {
    const bool firstLoad = !BackGroundSound::instance;
    world.loadSceneNow(index);
    if (firstLoad && BackGroundSound::instance && !BackGroundSound::instance->first_time)
      world.frame(0.0f);
  }
  void stepFrames(int count) {
    for (int i = 0; i < count; ++i) world.frame(frameTime_);
  }
  void stepSeconds(double seconds) {
    stepFrames(static_cast<int>(std::llround(seconds / frameTime_)));
  }
  void tap() { world.input().queueTap(); }
  // Pointer presses at the middle of a widget's laid-out rectangle, seen by the next frame.
  sb::Vec2 centerOf(const sb::GameObject& widget) {
    auto* canvas = world.system<sb::CanvasSystem>();
    canvas->layout(world);
    return canvas->rectOf(widget).center();
  }
  void press(const sb::GameObject& widget, int finger = 0) {
    world.input().queuePointerDown(finger, centerOf(widget));
  }
  void slide(int finger, sb::Vec2 to) { world.input().queuePointerMove(finger, to); }
  void release(int finger = 0, sb::Vec2 at = {-1.0f, -1.0f}) {
    world.input().queuePointerUp(finger, at);
  }
  void release(const sb::GameObject& widget, int finger = 0) {
    world.input().queuePointerUp(finger, centerOf(widget));
  }
  sb::Store& store() { return world.store(); }
  float frameTime() const { return frameTime_; }

 private:
  float frameTime_;

 public:
  sb::World world;
};

}  // namespace sbtest
