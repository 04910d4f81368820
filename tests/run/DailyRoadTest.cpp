/*
 * Checks that a calendar day gives one road and one set of scores. The seed is worked out from the
 * date, the start screen's daily button lays the pieces which that seed yields, and the daily best
 * is stored with its date, apart from the ordinary best. The fixture stores its settings before it
 * loads the run scene, and its helpers press the button or end a run through the score manager.
 * The last test runs the program itself and judges its exit code and output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "harness/RunProgram.h"
#include "harness/TestWorld.h"
#include "platform/ui/Button.h"
#include "run/DailyRoad.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "run/TriggerChecker.h"

namespace {

TEST(DailyRoad, TheSeedIsTheSameAllDayAndAnotherTheNextDay) {
  // The dates cross a year's end and a leap day, and each seed is compared with those of the dates
  // before it.
  const CivilDate days[] = {{2026, 12, 24}, {2026, 12, 25}, {2026, 12, 31}, {2027, 1, 1},
                            {2028, 2, 28},  {2028, 2, 29},  {2028, 3, 1}};
  std::vector<std::uint64_t> seeds;
  for (const CivilDate& d : days) {
    EXPECT_EQ(dailySeed(d), dailySeed(CivilDate{d.year, d.month, d.day})) << d.number();
    for (std::uint64_t other : seeds) EXPECT_NE(dailySeed(d), other) << d.number();
    seeds.push_back(dailySeed(d));
  }
  // The date is written as decimal digits: 2026 * 10000 + 12 * 100 + 24 = 20261224.
  EXPECT_EQ(CivilDate({2026, 12, 24}).number(), 20261224);
}

// Where the spawner laid its pieces: the road a seed makes.
std::vector<sb::Vec3> roadOf(sbtest::TestWorld& t) {
  std::vector<sb::Vec3> road;
  t.world.forEachComponent([&](sb::Component& c) {
    // Positions are gathered in the order the world visits its components, so comparing two roads
    // compares that order too.
    if (dynamic_cast<TriggerChecker*>(&c)) road.push_back(c.transform().position());
  });
  return road;
}

struct DailyRun : ::testing::Test {
  sbtest::TestWorld t;
  void SetUp() override {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.store().setInt(keys::highScore, 40);
    t.loadScene(content::kRunScene);
    t.stepFrames(2);
  }
  // The start screen's daily button, pressed as a finger would.
  void pressDaily() {
    sb::GameObject& button = *t.world.find("DailyButton");
    t.press(button, 3);
    t.stepFrames(1);
    t.release(button, 3);
    t.stepFrames(2);
  }
  void endRunWithScore(int score) {
    // Calling StopScore directly lets a test store several results within one loaded scene.
    ScoreManager::instance->score = score;
    ScoreManager::instance->StopScore();
  }
};

TEST_F(DailyRun, TheStartScreensChoiceLaysTheRoadOfTheDay) {
  const std::vector<sb::Vec3> normal = roadOf(t);
  pressDaily();
  ASSERT_NE(DailyRoad::of(t.world), nullptr);
  EXPECT_FALSE(GameScript::instance->gameStart) << "the press was not the run's starting tap";
  const std::vector<sb::Vec3> daily = roadOf(t);

  // This world takes the day's seed at construction and never sees the button, so it gives an
  // independent road to compare with.
  sbtest::TestWorld other(dailySeed(todayUtc()));
  other.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  other.loadScene(content::kRunScene);
  other.stepFrames(2);
  EXPECT_EQ(daily, roadOf(other)) << "the same road as the day's seed lays";
  EXPECT_NE(daily, normal);

  // A retry after a run: the draws that run made must not carry over into the next road.
  for (int i = 0; i < 50; ++i) t.world.random().range(0, 14);
  t.world.loadScene(content::kRunScene);
  t.stepFrames(2);
  EXPECT_EQ(roadOf(t), daily) << "a retry on the daily road lays the day's road again";
}

TEST_F(DailyRun, ItsScoresGoToTheDaysOwnBestAndANewDayStartsAfresh) {
  pressDaily();
  endRunWithScore(12);
  EXPECT_EQ(t.store().getInt(keys::dailyBest), 12);
  EXPECT_EQ(t.store().getInt(keys::dailyDate), todayUtc().number());
  EXPECT_EQ(t.store().getInt(keys::highScore), 40) << "the endless road's best is left alone";
  endRunWithScore(7);
  EXPECT_EQ(t.store().getInt(keys::dailyBest), 12);
  EXPECT_EQ(dailyroad::best(t.world), 12);
  // Yesterday's best does not count today.
  t.store().setInt(keys::dailyDate, todayUtc().number() - 1);
  // The 12 is still in the store, but its date is no longer today's, so it reads as 0 and even a
  // lower score of 5 replaces it below.
  EXPECT_EQ(dailyroad::best(t.world), 0);
  endRunWithScore(5);
  EXPECT_EQ(t.store().getInt(keys::dailyBest), 5);
  EXPECT_EQ(t.store().getInt(keys::dailyDate), todayUtc().number());
}

TEST(DailyProgram, TheDailyOptionPlaysTheDaysSeedAndExcludesAnother) {
  auto r = sbtest::runProgram("--headless --daily --frames 10 --store /tmp/sbdaily-unused.sqlite");
  EXPECT_EQ(r.code, 0) << r.out;
  // The space after the number keeps a longer seed that begins with the same digits from matching.
  EXPECT_NE(r.out.find("seed=" + std::to_string(dailySeed(todayUtc())) + " "), std::string::npos)
      << r.out;
  r = sbtest::runProgram("--headless --daily --seed 4 --frames 10");
  EXPECT_EQ(r.code, 2) << r.out;
}

}  // namespace
