// Scene 0 under real physics: the run's car, driven by the driver bot, goes through the coins on
// the road pieces ahead; the HUD and the score manager follow each pickup, and the game-over
// panel counts them up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopilot/DriverBot.h"
#include "economy/Audio.h"
#include "economy/COIN.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "run/ScoreRig.h"
#include "run/UIScript.h"

namespace {

struct RoadCoin {
  sb::Ref<sb::GameObject> coin;
  sb::Ref<sb::GameObject> piece;
  // Hidden while its piece still stands.
  bool taken() const { return coin && !coin->activeSelf() && piece && piece->activeSelf(); }
};

TEST(CoinRun, TheCarDrivesThroughCoinsAndTheGameOverPanelCountsThem) {
  scoretest::NormalRun rig;
  rig.t.store().setInt(keys::Paracik, 7);
  rig.t.loadScene(content::kRunScene);  // again, for the stored balance
  rig.t.world.addSystem<DriverBot>();
  ScoreManager& score = rig.score();
  UIScript& hud = *UIScript::instance;
  ASSERT_EQ(score.coin_score, 7);
  EXPECT_TRUE(Audio::instance->MusicSource->loop);

  // The spawner shows a piece's coins now and then; here every piece laid so far has them.
  std::vector<RoadCoin> coins;
  for (TriggerChecker* checker : rig.pieces()) {
    sb::GameObject& piece = checker->gameObject();
    if (piece.childCount() == 0 || piece.child(0).name() != "Coins") continue;
    sb::GameObject& item = piece.child(0);
    item.setActive(true);
    for (std::size_t i = 0; i < item.childCount(); ++i)
      if (item.child(i).getComponent<COIN>()) coins.push_back({item.child(i), piece});
  }
  ASSERT_GE(coins.size(), 3u) << "no coins on the opening stretch";

  auto takenSoFar = [&] {
    int n = 0;
    for (const RoadCoin& c : coins) n += c.taken();
    return n;
  };
  int frames = 0;
  while (score.temp_coin_score == 0 && frames < 30 * 60) {
    rig.t.stepFrames(1);
    ++frames;
  }
  ASSERT_TRUE(rig.run().gameStart) << "the bot never started the run";
  ASSERT_EQ(score.temp_coin_score, takenSoFar()) << "after " << frames << " frames";
  ASSERT_GE(score.temp_coin_score, 1) << "the car missed every coin";
  EXPECT_EQ(score.coin_score, 7 + 2 * score.temp_coin_score);  // level 0: two a coin
  EXPECT_EQ(hud.Coin_count->text, std::to_string(score.coin_score));
  EXPECT_GT(Audio::instance->MusicSource->pitch, 1.0f);

  rig.t.stepSeconds(1.0);  // on through whatever coins are left on that piece
  EXPECT_EQ(score.temp_coin_score, takenSoFar());
  EXPECT_EQ(hud.Coin_count->text, std::to_string(score.coin_score));

  // The end of the run as the player body calls it when the car falls.
  rig.run().GameOver();
  const std::int32_t balance = score.coin_score;
  EXPECT_EQ(rig.t.store().getInt(keys::Paracik), balance);
  const int pickups = score.temp_coin_score;
  rig.t.stepSeconds(0.05 * (pickups + 2) + 0.1);
  auto* shown = hud.CoinCount->getComponent<sb::Text>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, std::to_string(score.temp_coin_score));
  EXPECT_EQ(hud.temp_coin_count, score.temp_coin_score);
  EXPECT_TRUE(hud.resetButton->activeSelf());
}

}  // namespace
