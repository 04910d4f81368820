#pragma once

// Scene 0 on a normal (post-tutorial) run, with helpers to find the road pieces laid so far.

#include <algorithm>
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

  // The pieces on the road, in the order they were laid (the pools' idle copies are hidden).
  std::vector<TriggerChecker*> pieces() {
    std::vector<TriggerChecker*> out;
    t.world.forEachComponent([&](sb::Component& c) {
      if (auto* p = dynamic_cast<TriggerChecker*>(&c);
          p && !p->gameObject().isDestroying() && p->gameObject().activeInHierarchy())
        out.push_back(p);
    });
    std::stable_sort(out.begin(), out.end(), [this](TriggerChecker* a, TriggerChecker* b) {
      return t.world.pools().takenAt(a->gameObject()) < t.world.pools().takenAt(b->gameObject());
    });
    return out;
  }

  sbtest::TestWorld t;
};

}  // namespace scoretest
