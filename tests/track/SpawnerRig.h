#pragma once

// A spawner on its own, with stand-in templates that record where each copy went, so a test can
// lay thousands of steps without building road geometry.

#include <string>
#include <vector>

#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "track/Spawner.h"

namespace tracktest {

struct Placed {
  std::string name;
  sb::Vec3 position;
  sb::Ref<sb::GameObject> object;
};

class SpawnerRig {
 public:
  // `withItems` false gives the copies no optional children, for the long statistical runs.
  explicit SpawnerRig(std::uint64_t seed = 1, bool tutorialDone = true,
                      sb::Vec3 spawnerAt = sb::Vec3(0.0f), bool withItems = true)
      : t(seed), items_(withItems) {
    if (tutorialDone) t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    run = &t.world.createObject("GameScript").addComponent<GameScript>();
    score = &t.world.createObject("ScoreManager").addComponent<ScoreManager>();
    sb::GameObject& host = t.world.createObject("Spawner");
    host.transform().setPosition(spawnerAt);
    spawner = &host.addComponent<Spawner>();
    Spawner& s = *spawner;
    s.HorizontalPlatform = recorder("HorizontalPlatform", 3);
    s.VerticalPlatform = recorder("VerticalPlatform", 3);
    s.LInvertRight = recorder("LInvertRight", 3);
    s.TurnRightPlatform = recorder("TurnRightPlatform", 2);
    s.LRigt = recorder("LRigt", 3);
    s.TurnRightInvertPlatform = recorder("TurnRightInvertPlatform", 2);
    s.Double_loop = recorder("Double_loop", 1);
    s.Small_Jump = recorder("Small_Jump", 1);
    s.XGames = recorder("XGames", 1);
    s.DriftZone = recorder("DriftZone", 1);
    s.Kilit = recorder("Kilit", 0);
    s.capsule = recorder("capsule", 0);
    s.Tutorial = recorder("Tutorial", 0);
    block = &t.world.createObject("Block");
    block->setActive(false);
    s.Block = *block;
  }

  // Runs the first-run steps (the opening stretch or the tutorial track).
  void start() { t.stepFrames(1); }

  // Puts the spawner at an anchor and state of the test's choosing.
  void at(sb::Vec3 anchor, std::int32_t state, int level = 0) {
    spawner->lastPosition = anchor;
    spawner->pos = anchor;
    spawner->previousPlatform = state;
    score->levelCount = level;
  }

  // Frees the copies laid so far (they go at the end of the next frame).
  void sweep() {
    for (Placed& p : placed)
      if (p.object) t.world.destroy(*p.object);
    placed.clear();
    t.stepFrames(1);
  }

  std::vector<std::string> names(std::size_t from = 0) const {
    std::vector<std::string> out;
    for (std::size_t i = from; i < placed.size(); ++i) out.push_back(placed[i].name);
    return out;
  }

  sbtest::TestWorld t;
  std::vector<Placed> placed;
  GameScript* run = nullptr;
  ScoreManager* score = nullptr;
  Spawner* spawner = nullptr;
  sb::GameObject* block = nullptr;

 private:
  bool items_;
  sb::Template recorder(std::string name, int children) {
    sb::Template recipe;
    recipe.name = name;
    recipe.build = [this, name, children](sb::World& w, sb::GameObject& root) {
      for (int i = 0; i < (items_ ? children : 0); ++i)
        w.createObject("item" + std::to_string(i), &root).setActive(false);
      placed.push_back({name, root.transform().position(), root});
    };
    return recipe;
  }
};

}  // namespace tracktest
