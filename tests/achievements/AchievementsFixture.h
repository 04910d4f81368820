#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "achievements/main/AchievementsControl.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"

namespace achtest {

using Laurelite::Main::AchievementsControl;

// Store keys are compared by their letters: the same key written in two files need not be the
// same pointer (AddressSanitizer keeps every literal apart). A missing key matches nothing.
inline bool sameKey(const char* a, const char* b) {
  return a && b && std::string_view(a) == std::string_view(b);
}

// Writes every notification into a shared log as "name update 4" or "name progress 4".
struct Recorder : Laurelite::Main::IObserver {
  Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(&l) {}
  void OnUpdate(sb::GameObject* element, std::int32_t id) override {
    log->push_back(name + " update " + std::to_string(id));
    lastElement = element;
  }
  void OnProgressUpdate(sb::GameObject* element, std::int32_t id) override {
    log->push_back(name + " progress " + std::to_string(id));
    lastElement = element;
  }
  std::string name;
  std::vector<std::string>* log;
  sb::GameObject* lastElement = nullptr;
};

// Scene 0 as the player meets it: after the launch's restore and reload.
struct Launched : ::testing::Test {
  sbtest::TestWorld t;
  std::vector<std::string> log;

  void launch() {
    t.loadScene(content::kRunScene);
    ASSERT_TRUE(AchievementsControl::Instance);
  }
  AchievementsControl& control() { return *AchievementsControl::Instance; }
  Laurelite::Main::Achievement& record(int id) { return *control().FindAchievementByID(id); }
  std::int32_t stored(const char* key) { return t.store().getInt(key); }
};

}  // namespace achtest
