#pragma once

// Scene 0 on a normal (post-tutorial) run, with helpers to find the road pieces laid so far.

#include <vector>

#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "run/TriggerChecker.h"
#include "track/Spawner.h"

namespace scoretest {

struct NormalRun {
  explicit NormalRun(std::uint64_t seed = 1) : t(seed) {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.loadScene(content::kRunScene);
  }

  ScoreManager& score() { return *ScoreManager::instance; }
  Spawner& spawner() { return *Spawner::instance; }
  GameScript& run() { return *GameScript::instance; }

  std::vector<TriggerChecker*> pieces() {
    std::vector<TriggerChecker*> out;
    t.world.forEachComponent([&](sb::Component& c) {
      if (auto* p = dynamic_cast<TriggerChecker*>(&c); p && !p->gameObject().isDestroying())
        out.push_back(p);
    });
    return out;
  }

  sbtest::TestWorld t;
};

}  // namespace scoretest
