// The driver bot on a road strewn with mines and nitro pads: it steers round every mine in its way
// and lifts off the gas while a nitro has it over the usual top speed.

#include <gtest/gtest.h>

#include <vector>

#include "autopilot/DriverBot.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "run/ScoreRig.h"
#include "vehicle/SimpleCarController.h"

namespace {

struct Shown {
  sb::Ref<sb::GameObject> item;
  sb::Ref<sb::GameObject> piece;
  bool taken() const { return !item && piece; }  // gone while its piece still stands
};

// Shows item `k` (when it is of kind T) on every piece laid so far, and only that item.
template <class T>
std::vector<Shown> showOnEveryPiece(scoretest::NormalRun& r, std::size_t k) {
  std::vector<Shown> shown;
  for (TriggerChecker* checker : r.pieces()) {
    sb::GameObject& piece = checker->gameObject();
    if (piece.childCount() <= k || !piece.child(k).getComponent<T>()) continue;
    // The items come first; on a piece with fewer than three the road's surface follows them.
    for (std::size_t i = 0; i < 3 && i < piece.childCount() && piece.child(i).name() != "Road"; ++i)
      piece.child(i).setActive(false);
    piece.child(k).setActive(true);
    shown.push_back({piece.child(k), piece});
  }
  return shown;
}

TEST(DriverBotPickups, EveryMineOnTheOpeningStretchIsPassedUntouched) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    scoretest::NormalRun r(seed);
    r.t.world.addSystem<DriverBot>();
    const std::vector<Shown> mines = showOnEveryPiece<Mine>(r, 2);
    ASSERT_GE(mines.size(), 2u) << "seed " << seed;
    int taken = 0;
    for (int f = 0; f < 12 * 60; ++f) {
      r.t.stepFrames(1);
      for (const Shown& m : mines) taken += m.taken() ? 1 : 0;
      if (taken > 0) break;
    }
    EXPECT_EQ(taken, 0) << "seed " << seed << ": the bot drove onto a mine";
    EXPECT_TRUE(r.run().gameStart) << "seed " << seed;
    EXPECT_FALSE(r.run().gameOver) << "seed " << seed << " after " << r.score().score;
    EXPECT_GE(r.score().score, 8) << "seed " << seed;
  }
}

TEST(DriverBotPickups, ANitroBoostIsRiddenOffTheGas) {
  scoretest::NormalRun r(1);
  auto& bot = r.t.world.addSystem<DriverBot>();
  const std::vector<Shown> pads = showOnEveryPiece<NITRO>(r, 1);
  ASSERT_GE(pads.size(), 2u);
  bool lifted = false;
  for (int f = 0; f < 12 * 60 && !r.run().gameOver; ++f) {
    r.t.stepFrames(1);
    lifted = lifted || SimpleCarController::instance->max_speed > 100.0f;
  }
  ASSERT_TRUE(lifted) << "the bot never ran over a pad";
  int released = 0;
  for (const InputEvent& e : bot.actions())
    released += e.kind == InputEvent::Kind::Release && e.control == "gas";
  EXPECT_GE(released, 1);
  EXPECT_FALSE(r.run().gameOver) << "after " << r.score().score;
}

}  // namespace
