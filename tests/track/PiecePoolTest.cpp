// Scene 0 as the game builds it lays its road from pools: a piece passed goes back to its pool
// and is laid again later, fresh, and the road a seed lays is the one it laid when every piece
// was built anew.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "economy/COIN.h"
#include "features/GoUpEffect.h"
#include "features/Mine.h"
#include "run/ScoreRig.h"
#include "track/LeftWay.h"
#include "vehicle/SimpleCarController.h"

namespace {

using scoretest::NormalRun;

constexpr const char* kKinds[] = {"HorizontalPlatform",
                                  "VerticalPlatform",
                                  "TurnRightPlatform",
                                  "LRigt",
                                  "TurnRightInvertPlatform",
                                  "Double_loop",
                                  "Small_Jump",
                                  "XGames",
                                  "DriftZone",
                                  "Kilit"};

std::map<std::string, std::size_t> builtCopies(sb::World& world) {
  std::map<std::string, std::size_t> out;
  for (const char* kind : kKinds) out[kind] = world.pools().built(kind);
  return out;
}

// Passes the oldest laid piece the car is not standing on, as the car leaving it would, and
// takes the left branch at a fork. Remembers what it passed (a copy laid again counts anew).
class Passer {
 public:
  explicit Passer(NormalRun& r) : r_(r) {
    for (TriggerChecker* p : r.pieces()) lastTake_ = std::max(lastTake_, takenAt(*p));
  }

  // Passes `count` pieces, one every `every` seconds; returns the objects laid meanwhile, in the
  // order they were laid.
  std::vector<sb::GameObject*> pass(int count, double every) {
    std::vector<sb::GameObject*> laid;
    for (int i = 0; i < count; ++i) {
      const std::vector<TriggerChecker*> pieces = r_.pieces();
      TriggerChecker* next = nullptr;
      for (std::size_t k = 1; k < pieces.size() && !next; ++k)
        if (!passed_.count(key(*pieces[k]))) next = pieces[k];
      if (!next) {
        ADD_FAILURE() << "no piece left to pass";
        break;
      }
      passed_.insert(key(*next));
      if (LeftWay* left = next->gameObject().getComponentInChildren<LeftWay>())
        left->triggerEntered(SimpleCarController::instance->gameObject());
      next->FallDown();
      for (TriggerChecker* p : r_.pieces())
        if (const std::uint64_t at = takenAt(*p); at > lastTake_) {
          laid.push_back(&p->gameObject());
          lastTake_ = at;
        }
      r_.t.stepSeconds(every);
    }
    return laid;
  }

 private:
  using Key = std::pair<sb::Handle, std::uint64_t>;
  std::uint64_t takenAt(TriggerChecker& p) { return r_.t.world.pools().takenAt(p.gameObject()); }
  Key key(TriggerChecker& p) { return {p.gameObject().handle(), takenAt(p)}; }

  NormalRun& r_;
  std::set<Key> passed_;
  std::uint64_t lastTake_ = 0;
};

TEST(PiecePool, PassedPiecesComeBackAndARunBuildsNoPieceAfterTheSceneLoads) {
  NormalRun r;
  const std::map<std::string, std::size_t> atLoad = builtCopies(r.t.world);
  for (const char* kind : kKinds) EXPECT_GT(atLoad.at(kind), 0u) << kind << " has no stock";
  std::set<const sb::GameObject*> stock;
  r.t.world.forEachComponent([&](sb::Component& c) {
    if (dynamic_cast<TriggerChecker*>(&c)) stock.insert(&c.gameObject());
  });

  // Into level 3, where every set piece may come up; a piece passed about every second.
  const std::vector<sb::GameObject*> laid = Passer(r).pass(170, 0.8);
  ASSERT_GE(r.score().levelCount, 3);
  EXPECT_EQ(builtCopies(r.t.world), atLoad) << "a piece was built mid-run";
  const std::set<const sb::GameObject*> distinct(laid.begin(), laid.end());
  for (const sb::GameObject* piece : distinct)
    EXPECT_TRUE(stock.count(piece)) << piece->name() << " was not one of the stock";
  EXPECT_LT(distinct.size(), laid.size() / 2) << "pieces are not laid again";
  // Given back pieces are hidden, not gone, and only those still ahead or just passed show.
  std::size_t shown = 0;
  for (const sb::GameObject* piece : stock) shown += piece->activeInHierarchy();
  EXPECT_EQ(shown, r.pieces().size());
  EXPECT_LT(shown, 30u);
}

// The state a seed's road is laid from, after each piece passed.
struct Step {
  std::int32_t kind;
  sb::Vec3 anchor;
  bool operator==(const Step&) const = default;
};

std::vector<Step> layRoad(bool pooled) {
  NormalRun r(5);
  std::vector<Step> steps;
  Passer passer(r);
  for (int i = 0; i < 170; ++i) {
    // Pools that forget their copies before every piece passed build every piece anew and
    // destroy every piece that goes, as the road was laid before it had pools.
    if (!pooled) r.t.world.pools().clear();
    passer.pass(1, 0.8);
    steps.push_back({r.spawner().previousPlatform, r.spawner().lastPosition});
  }
  EXPECT_GE(r.score().levelCount, 3);
  return steps;
}

TEST(PiecePool, ASeedLaysTheSameRoadWithPoolsAsWithout) {
  const std::vector<Step> pooled = layRoad(true);
  const std::vector<Step> built = layRoad(false);
  ASSERT_EQ(pooled.size(), built.size());
  for (std::size_t i = 0; i < pooled.size(); ++i)
    ASSERT_EQ(pooled[i], built[i]) << "the roads part at piece " << i;
}

// A piece given back and laid again: same object, its items hidden as built, its coins back and
// collectable, its mine armed, its checker's old removal forgotten, its set piece reset.
TEST(PiecePool, APieceLaidAgainIsFresh) {
  NormalRun r;
  sb::World& w = r.t.world;
  Spawner& spawner = r.spawner();
  sb::GameObject& car = SimpleCarController::instance->gameObject();
  const sb::Vec3 far(0.0f, 300.0f, 500.0f);

  sb::GameObject& piece = w.pools().take(spawner.HorizontalPlatform, far, sb::kIdentity);
  sb::GameObject& coins = piece.child(0);
  sb::GameObject& mineItem = piece.child(2);
  ASSERT_EQ(coins.name(), "Coins");
  ASSERT_EQ(mineItem.name(), "Mine");
  coins.setActive(true);
  mineItem.setActive(true);
  r.t.stepFrames(1);
  const std::int32_t before = r.score().temp_coin_score;
  for (std::size_t i = 0; i < coins.childCount(); ++i)
    coins.child(i).getComponent<COIN>()->triggerEntered(car);
  mineItem.getComponent<Mine>()->triggerEntered(car);
  EXPECT_EQ(r.score().temp_coin_score, before + 3);
  for (std::size_t i = 0; i < coins.childCount(); ++i) EXPECT_FALSE(coins.child(i).activeSelf());
  EXPECT_FALSE(mineItem.activeSelf());
  piece.getComponent<TriggerChecker>()->FallDown();  // removal due in 5 s
  r.t.stepFrames(1);

  w.pools().giveBack(piece);
  EXPECT_FALSE(piece.activeSelf());
  r.t.stepFrames(1);
  const sb::Vec3 elsewhere = far + sb::Vec3(40.0f, 0.0f, 0.0f);
  sb::GameObject& again = w.pools().take(spawner.HorizontalPlatform, elsewhere, sb::kIdentity);
  ASSERT_EQ(&again, &piece) << "the copy given back is the one laid next";
  EXPECT_EQ(again.transform().position(), elsewhere);
  EXPECT_FALSE(coins.activeSelf()) << "optional items come back hidden, as built";
  EXPECT_FALSE(mineItem.activeSelf());
  coins.setActive(true);
  mineItem.setActive(true);
  r.t.stepFrames(1);
  for (std::size_t i = 0; i < coins.childCount(); ++i) {
    ASSERT_TRUE(coins.child(i).activeInHierarchy());
    coins.child(i).getComponent<COIN>()->triggerEntered(car);
  }
  EXPECT_EQ(r.score().temp_coin_score, before + 6) << "the coins are collectable again";
  bool armed = false;
  for (Mine& m : w.shown<Mine>()) armed |= &m.gameObject() == &mineItem;
  EXPECT_TRUE(armed) << "the mine is back on the road";
  r.t.stepSeconds(6.0);
  EXPECT_TRUE(again.activeSelf()) << "the removal due before the piece went back ran on it";

  // A set piece's boom that flew up is back down, and flies up again.
  sb::GameObject& loop = w.pools().take(spawner.Double_loop, far, sb::kIdentity);
  r.t.stepFrames(1);
  GoUpEffect* boom = loop.getComponentInChildren<GoUpEffect>();
  ASSERT_NE(boom, nullptr);
  const sb::Vec3 down = boom->transform().localPosition();
  boom->triggerEntered(car);
  ASSERT_GT(boom->transform().localPosition().y, down.y + 1.0f);
  w.pools().giveBack(loop);
  r.t.stepFrames(1);
  ASSERT_EQ(&w.pools().take(spawner.Double_loop, far, sb::kIdentity), &loop);
  EXPECT_EQ(boom->transform().localPosition(), down);
  boom->triggerEntered(car);
  EXPECT_GT(boom->transform().localPosition().y, down.y + 1.0f) << "the boom did not reset";
}

}  // namespace
