// Every sum the game stores stops at the 32-bit limits: a rich player's balance never wraps into
// a debt, whether it grows by coins, platforms or drift points.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "economy/COIN.h"
#include "economy/CoinRig.h"
#include "economy/PersistentKeys.h"
#include "platform/store/Saturate.h"
#include "run/ScoreManager.h"
#include "run/ScoreRig.h"
#include "vehicle/DriftController.h"
#include "vehicle/DriftRig.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(SaturatingAdd, StopsAtEitherEnd) {
  struct Case {
    std::int32_t a;
    std::int64_t b;
    std::int32_t sum;
  };
  // b is 64 bits wide, so an amount beyond the 32-bit range must be clamped too, not cut down to
  // 32 bits first. The case kMax + -1 shows that a sum at the limit can still come down.
  const Case cases[] = {{1, 2, 3},
                        {kMax, 1, kMax},
                        {kMax - 1, 2, kMax},
                        {kMin, -1, kMin},
                        {kMax, -1, kMax - 1},
                        {0, std::numeric_limits<std::int64_t>::max(), kMax},
                        {0, std::numeric_limits<std::int64_t>::min(), kMin}};
  for (const Case& c : cases) EXPECT_EQ(sb::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(StoredSums, ACoinOnTopOfTheLargestBalanceKeepsItAtTheTopThroughTheGameOver) {
  cointest::CoinRun rig;
  ScoreManager& score = rig.score();
  // One below the top, so a coin worth one or more has to land exactly on kMax.
  score.coin_score = kMax - 1;
  rig.standCoin().getComponent<COIN>()->triggerEntered(*rig.toucher);
  EXPECT_EQ(score.coin_score, kMax);
  score.StopScore();
  EXPECT_EQ(rig.t.store().getInt(keys::Paracik), kMax);
}

TEST(StoredSums, ThePlatformTotalStopsAtTheTop) {
  scoretest::NormalRun r;
  // The rig has already loaded the scene once; the total is stored now and the scene loaded again
  // because temp is taken from the store at load.
  r.t.store().setInt(keys::total, kMax - 1);
  r.t.world.loadScene(content::kRunScene);
  r.t.stepFrames(1);
  // The first pass reaches kMax; the other two would wrap without the clamp.
  for (int i = 0; i < 3; ++i) r.pieces().front()->FallDown();
  EXPECT_EQ(r.score().temp, kMax);
  r.score().StopScore();
  EXPECT_EQ(r.t.store().getInt(keys::total), kMax);
}

TEST(StoredSums, BankedDriftPointsStopAtTheTop) {
  // Starts one point below the top, so the drift must bank at least one point for the total to
  // reach kMax.
  drifttest::DriftRig r([](sbtest::TestWorld& t) { t.store().setInt(keys::Driftcik, kMax - 1); });
  r.drive();
  r.steps(1);
  r.letGo();
  r.steps(160);
  EXPECT_EQ(r.controller->total_driftScore, kMax);
}

}  // namespace
