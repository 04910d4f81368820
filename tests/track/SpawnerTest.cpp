#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "achievements/FinishTutorial.h"
#include "platform/ui/Text.h"
#include "track/Spawner.h"
#include "track/SpawnerRig.h"

namespace {

using tracktest::SpawnerRig;

// Compares each axis on its own, so a failure names the axis. A tolerance of 0 demands exact
// equality.
void expectNear(const sb::Vec3& actual, const sb::Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

int shownChild(const sb::GameObject& piece) {
  int shown = -1;
  for (std::size_t i = 0; i < piece.childCount(); ++i)
    if (piece.child(i).activeSelf()) {
      EXPECT_EQ(shown, -1) << "more than one optional item shown on " << piece.name();
      shown = static_cast<int>(i);
    }
  return shown;
}

// Twelve pieces is a lower bound, since one step may lay two. The spawner stands away from the
// origin so that offsets are seen to start from its position.
TEST(Spawner, OpeningStretchIsTwoStraightsThenTenStepsAndNoSetPieceAtLevelZero) {
  const sb::Vec3 at(-7.0f, 4.6f, 4.4f);
  SpawnerRig rig(7, true, at);
  rig.start();
  Spawner& s = *rig.spawner;
  ASSERT_GE(rig.placed.size(), 12u);
  EXPECT_EQ(rig.placed[0].name, "HorizontalPlatform");
  EXPECT_EQ(rig.placed[1].name, "HorizontalPlatform");
  // Worked out: (-7 + 8.5425, 4.6 - 0.711, 4.4 - 1.891) = (1.5425, 3.889, 2.509). The second
  // straight lies 7.99976 further along x.
  expectNear(rig.placed[0].position, at + sb::Vec3(8.5425f, -0.711f, -1.891f));
  expectNear(rig.placed[1].position, rig.placed[0].position + sb::Vec3(7.99976f, 0, 0));
  for (const auto& p : rig.placed) {
    EXPECT_NE(p.name, "XGames");
    EXPECT_NE(p.name, "Double_loop");
    EXPECT_NE(p.name, "DriftZone");
    EXPECT_NE(p.name, "Tutorial");
  }
  EXPECT_FALSE(s.isTutorial);
  EXPECT_FALSE(rig.block->activeSelf());
  expectNear(s.lastPosition, rig.placed.back().position, 0.0f);
  expectNear(s.pos, s.lastPosition, 0.0f);
}

// A stored value of -1 leaves the key unwritten, so a first launch is covered as well as
// unfinished values. The key is set before start(), because the first frame is when the spawner
// decides what to lay.
TEST(Spawner, UnfinishedTutorialPlacesOnlyTheTutorialTrackAndShowsTheBlock) {
  for (int stored : {-1, 0, 1, 3}) {
    const sb::Vec3 at(1.0f, 2.0f, 3.0f);
    SpawnerRig rig(1, false, at);
    if (stored >= 0) rig.t.store().setInt(keys::Tutorial, stored);
    rig.start();
    ASSERT_EQ(rig.names(), std::vector<std::string>{"Tutorial"}) << stored;
    // The track goes to a fixed place in the world, not to an offset from the spawner, whose
    // lastPosition stays at `at`.
    expectNear(rig.placed[0].position, sb::Vec3(34.42348f, 7.525313f, -7.662048f), 1e-6f);
    EXPECT_TRUE(rig.spawner->isTutorial);
    EXPECT_TRUE(rig.block->activeSelf());
    EXPECT_EQ(rig.spawner->previousPlatform, Spawner::kTurnRightInvert);
    expectNear(rig.spawner->lastPosition, at, 0.0f);

    // A scoring trigger on the tutorial track lays the normal road from the spawner's spot.
    rig.spawner->Randomize();
    // One piece is certain here: from kTurnRightInvert a step lays a single straight. It lands at
    // (1 + 8.5425, 2 - 0.711, 3 - 1.891) = (9.5425, 1.289, 1.109).
    ASSERT_EQ(rig.placed.size(), 2u);
    expectNear(rig.placed[1].position, at + sb::Vec3(8.5425f, -0.711f, -1.891f));
  }
}

// Choices are random, so seeds are tried until one takes the wanted four steps; only then are
// states and positions checked. A change in how numbers are drawn may pick another seed without
// breaking the test.
TEST(Spawner, WorkedSequenceFromTheOrigin) {
  const std::vector<std::string> turnAndBack = {"TurnRightPlatform", "VerticalPlatform",
                                                "TurnRightInvertPlatform", "HorizontalPlatform"};
  // Find a seed whose first four steps take the worked example's choices.
  for (std::uint64_t seed = 1; seed < 2000; ++seed) {
    SpawnerRig rig(seed);
    rig.start();
    // Removes the opening stretch from the record, so names() holds the four steps alone.
    rig.sweep();
    rig.at(sb::Vec3(0.0f), Spawner::kHorizontal);
    std::vector<std::int32_t> states;
    for (int i = 0; i < 4; ++i) {
      rig.spawner->Randomize();
      states.push_back(rig.spawner->previousPlatform);
    }
    if (rig.names() != turnAndBack) continue;
    EXPECT_EQ(states, (std::vector<std::int32_t>{3, 1, 5, 0}));
    expectNear(rig.placed[0].position, {4.549f, 0.7126f, -1.89f});
    expectNear(rig.placed[1].position, {40.922f, -33.145f, -7.337f});
    expectNear(rig.placed[2].position, {6.79143f, 0.7161f, -14.76833f});
    // Offsets build on the piece before: 6.79143 + 8.5425 = 15.33393, 0.7161 - 0.711 = 0.0051 and
    // -14.76833 - 1.891 = -16.65933.
    expectNear(rig.placed[3].position, {15.33393f, 0.0051f, -16.65933f});
    return;
  }
  FAIL() << "no seed took the worked sequence";
}

// A call is left pending on purpose, then Randomize runs with the game over. It must cancel the
// pending call of the same name and leave road, anchor and state as they were.
TEST(Spawner, StepsAfterGameOverLayNothingAndCancelTheirPendingCall) {
  SpawnerRig rig;
  rig.start();
  Spawner& s = *rig.spawner;
  const std::size_t before = rig.placed.size();
  const sb::Vec3 anchor = s.lastPosition;
  const std::int32_t state = s.previousPlatform;
  s.invoke("Randomize", 1.0f);
  rig.run->gameOver = true;
  s.Randomize();
  EXPECT_EQ(rig.placed.size(), before);
  EXPECT_EQ(s.lastPosition, anchor);
  EXPECT_EQ(s.previousPlatform, state);
  EXPECT_FALSE(s.isInvoking("Randomize"));
}

TEST(Spawner, WithRandomizeOffAStepDrawsAndLaysNothing) {
  SpawnerRig rig;
  rig.start();
  Spawner& s = *rig.spawner;
  const std::size_t before = rig.placed.size();
  s.isRandomize = false;
  // A marker value: a draw would store its result in `rand`, so 77 surviving twenty steps shows
  // that nothing was drawn.
  s.rand = 77;
  for (int i = 0; i < 20; ++i) s.Randomize();
  EXPECT_EQ(rig.placed.size(), before);
  EXPECT_EQ(s.rand, 77);
}

// The share of each outcome of one step from a given state, over 100,000 seeded steps.
struct Distribution {
  // The value given to previousPlatform before the step: 0 follows a HorizontalPlatform, 1 a
  // VerticalPlatform, 3 a TurnRightPlatform and 5 a TurnRightInvertPlatform.
  std::int32_t state;
  int level;
  // Goes into `kilit` before each step; the table expects a fork only with this on, from state 0
  // at level 1.
  bool fork;
  // Keyed by the names of all pieces one step lays, joined with "+", so a set piece and its
  // closing platform count as one outcome. The shares of a row add up to 1.
  std::map<std::string, double> expected;
};

TEST(Spawner, ChoicesOfAStepFollowTheStatedProbabilities) {
  const std::string H = "HorizontalPlatform", V = "VerticalPlatform";
  const std::string xgames = "XGames+" + V, loop = "Double_loop+" + V, drift = "DriftZone+" + V;
  const std::string jump = "Small_Jump+" + V, tri = "TurnRightInvertPlatform";
  const std::string trp = "TurnRightPlatform", lrigt = "LRigt";
  // Set pieces take their share from the plain straight. From state 0 at level 1, XGames takes
  // 1/30 of the steps with the fork off; with it on, XGames and Kilit take 1/32 each and leave the
  // straight 7/16.
  const Distribution cases[] = {
      {0, 0, false, {{H, 0.5}, {trp, 0.25}, {lrigt, 0.25}}},
      {0, 1, false, {{H, 0.5 - 1.0 / 30}, {xgames, 1.0 / 30}, {trp, 0.25}, {lrigt, 0.25}}},
      {0, 2, false, {{H, 0.5 - 1.0 / 30}, {xgames, 1.0 / 30}, {trp, 0.25}, {lrigt, 0.25}}},
      {0, 0, true, {{H, 0.5}, {trp, 0.25}, {lrigt, 0.25}}},
      {0,
       1,
       true,
       {{H, 7.0 / 16}, {xgames, 1.0 / 32}, {"Kilit", 1.0 / 32}, {trp, 0.25}, {lrigt, 0.25}}},
      {1, 0, false, {{tri, 0.5}, {V, 0.5}}},
      {1, 1, false, {{tri, 0.5}, {loop, 0.2}, {V, 0.3}}},
      {1, 2, false, {{tri, 0.5}, {loop, 0.1}, {drift, 0.1}, {V, 0.3}}},
      {3, 2, false, {{tri, 0.5}, {V, 0.375}, {jump, 0.125}}},
      {4, 2, false, {{tri, 0.5}, {V, 0.5}}},
      {5, 2, false, {{H, 1.0}}},
  };
  // At this many steps a share of 0.5 has a standard error of about 0.0016, so the tolerance of
  // 0.01 is wide enough for chance yet smaller than the rarest share, 1/32.
  constexpr int kSteps = 100000;
  for (const Distribution& c : cases) {
    SpawnerRig rig(1000 + c.state * 10 + c.level, true, sb::Vec3(0.0f), false);
    rig.start();
    rig.sweep();
    std::map<std::string, int> counts;
    for (int i = 0; i < kSteps; ++i) {
      // Each step moves the anchor and changes the state, so both are reset every time; otherwise
      // the next sample would be drawn from another row's state.
      rig.at(sb::Vec3(0.0f), c.state, c.level);
      rig.spawner->kilit = c.fork;
      const std::size_t from = rig.placed.size();
      rig.spawner->Randomize();
      std::string outcome;
      for (const std::string& n : rig.names(from)) outcome += (outcome.empty() ? "" : "+") + n;
      ++counts[outcome];
      // Keeps the number of live objects bounded. Sweeping empties `placed`, so it has to wait
      // until the step's names have been read.
      if (rig.placed.size() > 4000) rig.sweep();
    }
    const std::string label = "state " + std::to_string(c.state) + " level " +
                              std::to_string(c.level) + (c.fork ? " fork on" : " fork off");
    int seen = 0;
    for (const auto& [outcome, count] : counts) {
      ASSERT_TRUE(c.expected.count(outcome)) << label << ": unexpected " << outcome;
      seen += count;
    }
    EXPECT_EQ(seen, kSteps);
    // Looking up an outcome that never came up yields a count of 0, so a missing outcome fails
    // here, while an unlisted one was already caught above.
    for (const auto& [outcome, p] : c.expected)
      EXPECT_NEAR(static_cast<double>(counts[outcome]) / kSteps, p, 0.01)
          << label << ": " << outcome;
  }
}

// Calls SpawnX or SpawnZ directly from a state where the plain piece is certain, so every step
// yields one sample of the decoration draw.
TEST(Spawner, DecorationDrawsShowAtMostOneItemAtTheirRates) {
  struct Case {
    std::int32_t state;
    std::string piece;
    std::vector<double> perChild;  // then "nothing" takes the rest
  };
  const Case cases[] = {
      {5, "HorizontalPlatform", {1.0 / 7, 1.0 / 7, 1.0 / 7}},
      {1, "TurnRightInvertPlatform", {0.2, 0.2}},
      {4, "VerticalPlatform", {1.0 / 7, 1.0 / 7, 1.0 / 7}},
  };
  constexpr int kSteps = 20000;
  for (const Case& c : cases) {
    SpawnerRig rig(31 + c.state);
    rig.start();
    rig.sweep();
    // One slot for each item plus a last one for steps that show nothing.
    std::vector<int> shown(c.perChild.size() + 1, 0);
    int laid = 0;
    while (laid < kSteps) {
      rig.at(sb::Vec3(0.0f), c.state);
      const std::size_t from = rig.placed.size();
      if (c.state == 4)
        rig.spawner->SpawnZ();
      else
        rig.spawner->SpawnX();
      ASSERT_EQ(rig.placed.size(), from + 1);
      ASSERT_EQ(rig.placed[from].name, c.piece);
      const int k = shownChild(*rig.placed[from].object);
      ++shown[k < 0 ? c.perChild.size() : static_cast<std::size_t>(k)];
      // The draw doubles as the child index. For a straight, a share of 1/7 each means 0, 1 and 2
      // show an item and the other four values show none.
      if (k >= 0)
        EXPECT_EQ(k, rig.spawner->rand);  // the item shown is the one drawn
      else
        EXPECT_GE(rig.spawner->rand, static_cast<std::int32_t>(c.perChild.size()));
      ++laid;
      if (rig.placed.size() > 4000) rig.sweep();
    }
    double rest = 1.0;
    for (std::size_t k = 0; k < c.perChild.size(); ++k) {
      EXPECT_NEAR(static_cast<double>(shown[k]) / kSteps, c.perChild[k], 0.01) << c.piece << k;
      rest -= c.perChild[k];
    }
    EXPECT_NEAR(static_cast<double>(shown.back()) / kSteps, rest, 0.01) << c.piece;
  }
}

// Steps from both directions are tried until a turn and a loop have been seen. The checks differ:
// a turn leaves spawnedObject alone, a loop replaces it with itself.
TEST(Spawner, TurnIntoZKeepsTheDecoratedPieceAndSetPiecesDecorateThemselves) {
  SpawnerRig rig(5);
  rig.start();
  rig.sweep();
  bool sawTurn = false, sawLoop = false;
  for (int i = 0; i < 400 && !(sawTurn && sawLoop); ++i) {
    // Odd tries start from a straight, where SpawnZ can turn; even ones from a vertical piece at
    // level 1, where it can lay a loop.
    rig.at(sb::Vec3(0.0f), i % 2 ? Spawner::kHorizontal : Spawner::kVertical, 1);
    // The block serves as a marker: finding it still there after the step proves that
    // spawnedObject was not assigned.
    rig.spawner->spawnedObject = *rig.block;
    const std::size_t from = rig.placed.size();
    rig.spawner->SpawnZ();
    const std::string first = rig.placed[from].name;
    if (first == "TurnRightPlatform") {
      sawTurn = true;
      EXPECT_EQ(rig.spawner->spawnedObject.get(), rig.block);
      EXPECT_EQ(shownChild(*rig.placed[from].object), -1);
    } else if (first == "Double_loop") {
      sawLoop = true;
      EXPECT_EQ(rig.spawner->spawnedObject.get(), rig.placed[from].object.get());
      EXPECT_EQ(shownChild(*rig.placed[from + 1].object), -1);  // the closing platform
    }
  }
  // If 400 tries brought no turn or no loop, the checks inside the loop never ran, so that has to
  // fail.
  EXPECT_TRUE(sawTurn);
  EXPECT_TRUE(sawLoop);
}

// Two rigs with the same seed and the same history have drawn the same numbers. Whatever differs
// after the last call would come from SpawnX and SpawnZ themselves, down to the item shown.
TEST(Spawner, AfterATurnBackIntoXBothStepsLayTheSameStraight) {
  for (std::uint64_t seed : {3u, 4u, 5u, 6u}) {
    SpawnerRig x(seed), z(seed);
    x.start();
    z.start();
    x.sweep();
    z.sweep();
    x.at({1, 2, 3}, Spawner::kTurnRightInvert);
    z.at({1, 2, 3}, Spawner::kTurnRightInvert);
    x.spawner->SpawnX();
    z.spawner->SpawnZ();
    ASSERT_EQ(x.names(), z.names());
    EXPECT_EQ(x.placed[0].position, z.placed[0].position);
    EXPECT_EQ(shownChild(*x.placed[0].object), shownChild(*z.placed[0].object));
    EXPECT_EQ(x.spawner->previousPlatform, z.spawner->previousPlatform);
  }
}

// Level2Spawning starts a repeating call every spawnTime seconds. The test steps time, not the
// spawner, and reads one beat per round.
TEST(Spawner, LevelTwoPatternLaysBlocksTenApartWithOccasionalCapsulesUntilGameOver) {
  SpawnerRig rig(11);
  rig.start();
  rig.sweep();
  Spawner& s = *rig.spawner;
  const std::int32_t state = s.previousPlatform;
  s.spawnTime = 0.5f;
  s.isRandomize = false;
  s.Level2Spawning();
  // Shifts the later readings 0.05 past the start of the pattern, so each half-second window holds
  // one beat and none falls on its edge. It also shows that nothing is laid at once.
  rig.t.stepSeconds(0.05);
  EXPECT_TRUE(rig.placed.empty());
  int capsules = 0;
  for (int step = 0; step < 60; ++step) {
    const sb::Vec3 anchor = s.lastPosition;
    const std::size_t from = rig.placed.size();
    rig.t.stepSeconds(0.5);
    ASSERT_GE(rig.placed.size(), from + 1) << step;
    EXPECT_EQ(rig.placed[from].name, "VerticalPlatform");
    const sb::Vec3 moved = rig.placed[from].position - anchor;
    const bool alongX = glm::distance(moved, sb::Vec3(10, 0, 0)) < 1e-3f;
    const bool alongZ = glm::distance(moved, sb::Vec3(0, 0, -10)) < 1e-3f;
    EXPECT_TRUE(alongX || alongZ) << moved.x << " " << moved.z;
    EXPECT_EQ(rig.placed[from].position, s.lastPosition);
    // A draw of 0 adds a capsule 5 above the block just laid; any other value leaves the block
    // alone.
    if (s.rand == 0) {
      ASSERT_EQ(rig.placed.size(), from + 2);
      EXPECT_EQ(rig.placed[from + 1].name, "capsule");
      EXPECT_EQ(rig.placed[from + 1].position, s.lastPosition + sb::Vec3(0, 5, 0));
      ++capsules;
    } else {
      EXPECT_EQ(rig.placed.size(), from + 1);
    }
    // Turned off before the pattern began, so finding it on shows that the pattern's step switches
    // it back on.
    EXPECT_TRUE(s.isRandomize);
  }
  EXPECT_GT(capsules, 0);
  EXPECT_EQ(s.previousPlatform, state);

  rig.run->gameOver = true;
  const std::size_t before = rig.placed.size();
  // Long enough for four more beats of 0.5 seconds, none of which may lay anything.
  rig.t.stepSeconds(2.0);
  EXPECT_EQ(rig.placed.size(), before);
  EXPECT_FALSE(s.isInvoking("Level2Randomize"));
}

TEST(Spawner, ForkWaitsForABranchAndEachBranchEntryContinuesTheRoad) {
  SpawnerRig rig(2);
  rig.start();
  rig.sweep();
  Spawner& s = *rig.spawner;
  const sb::Vec3 fork(50.0f, 4.0f, -20.0f);
  rig.at(fork, Spawner::kFork, 1);
  s.kilit = false;
  // With the fork as last piece and `kilit` off, steps must do nothing, however often a scoring
  // trigger asks.
  for (int i = 0; i < 10; ++i) s.Randomize();
  EXPECT_TRUE(rig.placed.empty());

  s.SpawnLeft();
  ASSERT_GE(rig.placed.size(), 7u);
  EXPECT_EQ(rig.placed[0].name, "HorizontalPlatform");
  // Worked out: (50 + 27.553, 4 - 0.7152, -20 + 9.344) = (77.553, 3.2848, -10.656). The right
  // branch uses the same x and y offsets but goes to the other side in z.
  expectNear(rig.placed[0].position, fork + sb::Vec3(27.553f, -0.7152f, 9.344f));
  EXPECT_TRUE(s.kilit);
  EXPECT_TRUE(s.isRandomize);

  // A second entry carries on from wherever the working position is by then.
  const sb::Vec3 working = s.pos;
  const std::size_t from = rig.placed.size();
  s.SpawnRight();
  ASSERT_GE(rig.placed.size(), from + 7);
  EXPECT_EQ(rig.placed[from].name, "HorizontalPlatform");
  expectNear(rig.placed[from].position, working + sb::Vec3(27.553f, -0.7152f, -9.3326f));
  EXPECT_TRUE(s.kilit);
}

// Every piece carries a scoring volume, so each piece passed lays one step; set pieces lay two
// pieces in a step and a fork's branch seven, and the road only stays a bounded length ahead
// because a fork lays nothing more until the car reaches it. Passes 10,000 pieces in order,
// raising the level as the score does, taking the fork's branches in turn.
TEST(Spawner, TheRoadAheadStaysBoundedOverTenThousandPiecesPassed) {
  // The copies carry no items, which keeps ten thousand steps cheap. `ahead` is a queue of names
  // not yet passed; collect() moves new names into it and sweeps, so none is queued twice.
  SpawnerRig rig(9, true, sb::Vec3(0.0f), false);
  rig.start();
  std::deque<std::string> ahead;
  auto collect = [&] {
    for (const auto& p : rig.placed) ahead.push_back(p.name);
    rig.sweep();
  };
  collect();
  std::size_t most = ahead.size(), forks = 0;
  for (int passed = 1; passed <= 10000; ++passed) {
    ASSERT_FALSE(ahead.empty()) << "the road ran out after " << passed << " pieces";
    const std::string next = ahead.front();
    ahead.pop_front();
    // The branch is entered before the fork's own scoring step, because until then Randomize would
    // lay nothing.
    if (next == "Kilit") {
      if (forks++ % 2 == 0)
        rig.spawner->SpawnLeft();
      else
        rig.spawner->SpawnRight();
    }
    rig.spawner->Randomize();
    // One level for every 50 pieces, held at 3: piece 149 gives 2, piece 150 gives 3.
    rig.score->levelCount = passed >= 150 ? 3 : passed / 50;
    collect();
    most = std::max(most, ahead.size());
  }
  // Guards against a run that met few forks and so hardly tested the branches.
  EXPECT_GT(forks, 20u);
  EXPECT_LE(most, 60u);
}

// Achievement 12 comes with the first run of a normal start, asked first: once, and never on a
// tutorial start.
TEST(Spawner, ANormalStartAwardsTwelveOnceAndATutorialStartNever) {
  struct Case {
    int tutorial;
    bool unlockedBefore;
    bool unlockedAfter;
  };
  // The first two rows are a finished tutorial, without and with the award already stored; the
  // others are an unfinished one and a key never written.
  const Case cases[] = {{2, false, true}, {2, true, true}, {1, false, false}, {-1, false, false}};
  for (const Case& c : cases) {
    sbtest::TestWorld t;
    if (c.tutorial >= 0) t.store().setInt(keys::Tutorial, c.tutorial);
    if (c.unlockedBefore) t.store().setInt(keys::OwnedAchiv[1], 13);  // id 12's prime
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    EXPECT_EQ(FinishTutorial::CheckAchievements(12), c.unlockedAfter) << c.tutorial;
    // The stored number is 13 with the award and 1 without. In the second row a repeat award that
    // multiplied again would leave 169.
    EXPECT_EQ(t.store().getInt(keys::OwnedAchiv[1]), c.unlockedAfter ? 13 : 1)
        << c.tutorial << (c.unlockedBefore ? " unlocked before" : "");
  }
}

// The spawner is handed the panel alone, so it has to find the text on the panel's child by
// itself.
TEST(Spawner, BlockAndTutorialText) {
  SpawnerRig rig(1, false);
  sb::GameObject& panel = rig.t.world.createObject("TutorialPannel");
  auto& text = rig.t.world.createObject("Text", &panel).addComponent<sb::Text>();
  rig.spawner->TutorialPannel = panel;
  rig.start();
  EXPECT_TRUE(rig.block->activeSelf());
  rig.spawner->DisableBlock();
  EXPECT_FALSE(rig.block->activeSelf());

  text.text = "tap the gas to speed up";
  // Index 1 must leave the text as it is, and index 0 clears it. This order matters, since after
  // clearing there would be no text left to keep.
  rig.spawner->TutorialTextIndex = 1;
  rig.spawner->TutorialTextChange();
  EXPECT_EQ(text.text, "tap the gas to speed up");
  rig.spawner->TutorialTextIndex = 0;
  rig.spawner->TutorialTextChange();
  EXPECT_EQ(text.text, "");
}

}  // namespace
