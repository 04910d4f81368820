/*
 * Checks that achievement unlocks and collected prizes reach the SQLite save file and come back
 * from it. One test forks a child that awards, steps one frame and exits without cleanup, then the
 * parent reads the file. The other closes a launch normally and lets a second one restore its
 * state.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "achievements/FinishTutorial.h"
#include "achievements/main/AchievementsControl.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using Laurelite::Main::AchievementsControl;

struct SaveFile : ::testing::Test {
  // The process id keeps test processes running side by side out of each other's folders. The path
  // is fixed before the fork, so parent and child use the same file.
  fs::path folder = fs::temp_directory_path() / ("switchback-killed-" + std::to_string(::getpid()));
  std::string path = (folder / "store.sqlite").string();
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  // A launch on the save file; `play` runs after the launch's restore.
  template <class Play>
  static void launch(const std::string& file, Play&& play) {
    sbtest::TestWorld t(std::make_unique<sb::SqliteStore>(file), 1, 1.0f / 60.0f);
    t.loadScene(content::kRunScene);
    play(t);
  }
};

TEST_F(SaveFile, AnUnlockSurvivesTheProcessDyingRightAfterItsFrame) {
  // This launch has also closed its store before the fork, as an open SQLite connection must not
  // be carried into a child process.
  launch(path, [](sbtest::TestWorld&) {});  // the first launch seeds the sets

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    launch(path, [](sbtest::TestWorld& t) {
      if (!FinishTutorial::CheckAchievements(4)) FinishTutorial::GetAchievementss(4);
      AchievementsControl::Instance->GetPrizes(4);
      t.stepFrames(1);
      ::_exit(0);  // killed: no destructors, no final commit
    });
    ::_exit(1);
  }
  int status = 0;
  // Waiting for the child ensures that it is gone before the file is read. A child ended by a
  // signal fails the WIFEXITED check, and one that exits early with another status fails the last.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  // Opened without a world or scene, so the values are those on disk and no restore has touched
  // them.
  sb::SqliteStore reopened(path);
  EXPECT_TRUE(reopened.persistent());
  EXPECT_EQ(reopened.getInt(keys::OwnedAchiv[0]), 11);
  EXPECT_EQ(reopened.getInt(keys::CollectedAchiv[0]), 11);
  EXPECT_EQ(reopened.getInt(keys::Paracik), 1000);
  for (int g = 1; g < 3; ++g) {
    EXPECT_EQ(reopened.getInt(keys::OwnedAchiv[g]), 1);
    EXPECT_EQ(reopened.getInt(keys::CollectedAchiv[g]), 1);
  }
}

TEST_F(SaveFile, TheNextLaunchRestoresWhatTheLastOneWon) {
  launch(path, [](sbtest::TestWorld& t) {
    // Ids 9 and 14 are both won but only 14 is collected, so a restore that mixed up the two sets
    // would be caught.
    FinishTutorial::GetAchievementss(9);
    FinishTutorial::GetAchievementss(14);
    AchievementsControl::Instance->GetPrizes(14);
    t.stepFrames(1);
  });
  launch(path, [](sbtest::TestWorld&) {
    auto& control = *AchievementsControl::Instance;
    for (int id = 0; id <= 20; ++id) {
      EXPECT_EQ(control.ShowAchievementsState(id), id == 9 || id == 14) << id;
      EXPECT_EQ(control.FindAchievementByID(id)->GetPrizeCOllected(), id == 14) << id;
    }
  });
}

}  // namespace
