/*
 * Drives the achievements control in scene 0 and in hand-built worlds, comparing record flags in
 * memory, the sets in the store and the notices observers receive. Ids 0 to 6, 7 to 13 and 14 to
 * 19 form three groups, each with one stored number for unlocked and one for collected. Such a
 * number starts at 1 and is multiplied by a prime per id, in order 2, 3, 5, 7, 11, 13, 17 from the
 * group's first id. Id 20, the progress record, belongs to no group and lives in memory alone.
 */
#include <gtest/gtest.h>

#include "achievements/AchievementsFixture.h"
#include "achievements/main/AchievementsControl.h"
#include "achievements/other/AchievementElement.h"
#include "audio/BackGroundSound.h"

namespace {

using achtest::Recorder;
using Laurelite::Main::AchievementsControl;
using Laurelite::Main::ProgressAchievement;
using Laurelite::Other::AchievementElement;

// Gives the tests below the launched scene's helpers under the name of their suite.
struct Control : achtest::Launched {};

TEST_F(Control, AFreshInstallSeedsTheSixSetsRestoresNothingAndReloadsSceneZeroOnce) {
  // Loading now, without stepping a frame, leaves the requested reload still pending, so the first
  // build can be looked at before it goes.
  t.world.loadSceneNow(content::kRunScene);
  // The empty set is 1, the neutral factor, and not 0, which every prime divides.
  for (auto* key : {keys::OwnedAchiv[0], keys::OwnedAchiv[1], keys::OwnedAchiv[2],
                    keys::CollectedAchiv[0], keys::CollectedAchiv[1], keys::CollectedAchiv[2]})
    EXPECT_EQ(stored(key), 1) << key;
  EXPECT_FALSE(BackGroundSound::instance->first_time);
  // The reference turns false when its component is destroyed, which is how the test sees the
  // reload happen.
  sb::Ref<AchievementsControl> beforeReload = AchievementsControl::Instance;
  t.stepFrames(1);
  EXPECT_FALSE(beforeReload);  // went with the first build of the scene
  ASSERT_TRUE(AchievementsControl::Instance);
  sb::Ref<AchievementsControl> reloaded = AchievementsControl::Instance;
  // Three more frames give a second reload time to show itself.
  t.stepFrames(3);
  EXPECT_TRUE(reloaded);  // the reloaded scene does not reload again
  for (const auto& a : control().GetAchievements()) {
    EXPECT_FALSE(a->GetState());
    EXPECT_FALSE(a->GetPrizeCOllected());
  }
}

TEST(ControlRestore, StoredProductsBecomeUnlockedAndCollectedFlags) {
  struct Case {
    const char* key;
    std::int32_t value;
    std::vector<int> unlocked, collected;
  };
  // Worked through: 66 = 2 * 3 * 11 names the first, second and fifth ids of the group from 7, so
  // 7, 8 and 11. 26 = 2 * 13 names the first and sixth from 14, so 14 and 19. A plain 1 has no
  // prime factor and restores nothing.
  const Case cases[] = {
      {keys::OwnedAchiv[1], 66, {7, 8, 11}, {}},
      {keys::OwnedAchiv[2], 26, {14, 19}, {}},
      {keys::OwnedAchiv[0], 0, {0, 1, 2, 3, 4, 5, 6}, {}},  // zero divides by everything
      {keys::CollectedAchiv[1], 6, {}, {7, 8}},             // collected, yet not unlocked
      {keys::OwnedAchiv[2], 1, {}, {}},
  };
  for (const Case& c : cases) {
    // A new world per case, with the value stored before the load, because the restore runs during
    // the launch.
    sbtest::TestWorld t;
    t.store().setInt(c.key, c.value);
    t.loadScene(content::kRunScene);
    const auto& records = AchievementsControl::Instance->GetAchievements();
    std::vector<int> unlocked, collected;
    // Records come in id order, so the collected lists can be compared without sorting.
    for (const auto& a : records) {
      if (a->GetState()) unlocked.push_back(a->GetID());
      if (a->GetPrizeCOllected()) collected.push_back(a->GetID());
    }
    EXPECT_EQ(unlocked, c.unlocked) << c.key << "=" << c.value;
    EXPECT_EQ(collected, c.collected) << c.key << "=" << c.value;
    EXPECT_EQ(t.store().getInt(c.key), c.value);  // restoring writes nothing back
  }
}

TEST_F(Control, UnlockByIdMultipliesItsPrimeIntoItsGroupOnce) {
  // The group already holds id 14, so adding id 19 must give 2 * 13 = 26. Id 13 starts from an
  // empty group: 1 * 17 = 17.
  t.store().setInt(keys::OwnedAchiv[2], 2);
  launch();
  Recorder r("r", log);
  control().AddObserver(r);
  control().GetAchievement(13);
  EXPECT_EQ(stored(keys::OwnedAchiv[1]), 17);
  control().GetAchievement(19);
  EXPECT_EQ(stored(keys::OwnedAchiv[2]), 26);
  EXPECT_TRUE(control().ShowAchievementsState(13));
  EXPECT_TRUE(control().ShowAchievementsState(19));
  control().GetAchievement(13);  // a careless second call: no second factor, no second notice
  EXPECT_EQ(stored(keys::OwnedAchiv[1]), 17);
  EXPECT_EQ(log, (std::vector<std::string>{"r update 13", "r update 19"}));
  // The recorder is a local and dies before the fixture's world, so it leaves the observer list
  // first.
  control().RemoveObserver(r);
}

TEST_F(Control, IdTwentyIsUnlockedAndAnnouncedButNeverStored) {
  launch();
  Recorder r("r", log);
  control().AddObserver(r);
  // A copy of the whole store, so a write under any key at all would be noticed, not just one to
  // the three sets.
  const auto before = dynamic_cast<sb::MemoryStore&>(t.store()).values();
  control().GetAchievement(20);
  EXPECT_TRUE(control().ShowAchievementsState(20));
  EXPECT_EQ(log, std::vector<std::string>{"r update 20"});
  EXPECT_EQ(dynamic_cast<sb::MemoryStore&>(t.store()).values(), before);
  control().RemoveObserver(r);
}

TEST_F(Control, PrizesArePaidIntoCoinsOrSpinsOnce) {
  struct Case {
    int id;
    const char* balance;
    std::int32_t gain;
    const char* set;
    std::int32_t setAfter;
  };
  // The set starts at 1, so after one prize it holds just the id's prime: ids 12 and 19 are both
  // sixth in their groups and give 13, ids 7 and 0 are first and give 2.
  const Case cases[] = {{12, keys::wheelspin, 3, keys::CollectedAchiv[1], 13},
                        {19, keys::Paracik, 200000, keys::CollectedAchiv[2], 13},
                        {7, keys::wheelspin, 1, keys::CollectedAchiv[1], 2},
                        {0, keys::Paracik, 500, keys::CollectedAchiv[0], 2}};
  for (const Case& c : cases) {
    sbtest::TestWorld w;
    w.store().setInt(keys::wheelspin, 0);
    w.store().setInt(keys::Paracik, 10);
    w.loadScene(content::kRunScene);
    auto& ctl = *AchievementsControl::Instance;
    std::vector<std::string> notes;
    Recorder r("r", notes);
    ctl.AddObserver(r);
    // Read after the load, so the difference measures the prize and nothing the launch may have
    // done to the balance.
    const std::int32_t start = w.store().getInt(c.balance);
    ctl.GetAchievement(c.id);
    // Unlocking has sent its own notice; clearing it leaves the one that collecting sends.
    notes.clear();
    ctl.GetPrizes(c.id);
    EXPECT_TRUE(ctl.FindAchievementByID(c.id)->GetPrizeCOllected());
    EXPECT_EQ(w.store().getInt(c.set), c.setAfter) << c.id;
    EXPECT_EQ(w.store().getInt(c.balance), start + c.gain) << c.id;
    EXPECT_EQ(notes, std::vector<std::string>{"r update " + std::to_string(c.id)});
    // Collecting again must change neither number: a second factor would turn 13 into 169.
    ctl.GetPrizes(c.id);
    EXPECT_EQ(w.store().getInt(c.balance), start + c.gain) << "paid twice for " << c.id;
    EXPECT_EQ(w.store().getInt(c.set), c.setAfter);
    ctl.RemoveObserver(r);
  }
}

// Collecting id 20 sets its flag but sends no notice and writes no key, unlike the prizes of the
// grouped ids.
TEST_F(Control, TheSecretsPrizeIsMarkedInMemoryOnly) {
  launch();
  Recorder r("r", log);
  control().AddObserver(r);
  control().GetAchievement(20);
  log.clear();
  const auto before = dynamic_cast<sb::MemoryStore&>(t.store()).values();
  control().GetPrizes(20);
  EXPECT_TRUE(record(20).GetPrizeCOllected());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(dynamic_cast<sb::MemoryStore&>(t.store()).values(), before);
  control().RemoveObserver(r);
}

// Unlocking adds 100 to whatever is there and does not set the count to 100. From 30 it reaches
// 130, off the maximum, yet the record is unlocked, so this path does not depend on an exact hit.
TEST_F(Control, UnlockingAProgressRecordAddsAFullHundred) {
  launch();
  auto& secret = dynamic_cast<ProgressAchievement&>(record(20));
  control().GetAchievement(20);
  EXPECT_EQ(secret.GetProgress(), 100);

  sbtest::TestWorld other;
  other.loadScene(content::kRunScene);
  auto& again =
      dynamic_cast<ProgressAchievement&>(*AchievementsControl::Instance->FindAchievementByID(20));
  again.AddProgress(30);
  AchievementsControl::Instance->GetAchievement(20);
  EXPECT_EQ(again.GetProgress(), 130);
  EXPECT_TRUE(again.GetState());
}

TEST_F(Control, ProgressNotifiesTheCountThenTheUnlockWhenItLandsOnTheMaximum) {
  struct Case {
    std::uint8_t start;
    std::vector<std::string> notes;
    bool unlocked;
  };
  // 90 + 10 lands on 100, so the count's notice is followed by the unlock's. 95 + 10 = 105 misses
  // it and sends the count's notice alone.
  const Case cases[] = {{90, {"r progress 20", "r update 20"}, true},
                        {95, {"r progress 20"}, false}};
  for (const Case& c : cases) {
    sbtest::TestWorld w;
    w.loadScene(content::kRunScene);
    auto& ctl = *AchievementsControl::Instance;
    std::vector<std::string> notes;
    Recorder r("r", notes);
    ctl.AddObserver(r);
    auto& secret = dynamic_cast<ProgressAchievement&>(*ctl.FindAchievementByID(20));
    // Adding on the record itself bypasses the control, so the starting count sends no notice.
    secret.AddProgress(c.start);
    ctl.AddProgressAchievementByID(20, 10);
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(secret.GetState(), c.unlocked);
    notes.clear();
    if (c.unlocked) {
      ctl.AddProgressAchievement(secret, 10);  // unlocked records count no further
      EXPECT_TRUE(notes.empty());
      EXPECT_EQ(secret.GetProgress(), 100);
    }
    ctl.AddProgressAchievementByID(4, 10);  // not a progress record: ignored
    ctl.AddProgressAchievementByHeader("Nobody wrote this", 10);
    EXPECT_TRUE(notes.empty() || !c.unlocked);
    ctl.RemoveObserver(r);
  }
}

TEST_F(Control, ObserversHearEveryChangeInTheOrderTheyRegistered) {
  launch();
  Recorder list("list", log), banner("banner", log);
  control().AddObserver(list);
  control().AddObserver(banner);
  control().AddObserver(list);  // a second registration is a second entry
  control().GetAchievement(4);
  // The double entry is heard twice, at its own places before and after the banner.
  EXPECT_EQ(log, (std::vector<std::string>{"list update 4", "banner update 4", "list update 4"}));
  log.clear();
  control().RemoveObserver(list);  // the first entry only
  control().GetAchievement(5);
  // With the first entry gone, the banner moves ahead of the remaining list entry.
  EXPECT_EQ(log, (std::vector<std::string>{"banner update 5", "list update 5"}));
  control().RemoveObserver(list);
  control().RemoveObserver(banner);
  control().RemoveObserver(banner);  // not registered any more: nothing happens
}

// An observer that is a component and goes away with its object.
struct ObserverComponent : sb::Component, Laurelite::Main::IObserver {
  std::vector<std::string>* log = nullptr;
  void OnUpdate(sb::GameObject*, std::int32_t id) override {
    log->push_back("component " + std::to_string(id));
  }
  void OnProgressUpdate(sb::GameObject*, std::int32_t) override {}
};

TEST_F(Control, AnObserverThatWasDestroyedIsPassedOver) {
  launch();
  sb::GameObject& holder = t.world.createObject("Observer");
  auto& observer = holder.addComponent<ObserverComponent>();
  observer.log = &log;
  control().AddObserver(observer);
  control().GetAchievement(1);
  t.world.destroy(holder);
  // The frame lets the destruction finish. The component never takes itself off the list, so the
  // next unlock meets an entry whose observer is gone.
  t.stepFrames(1);
  control().GetAchievement(2);
  EXPECT_EQ(log, std::vector<std::string>{"component 1"});
}

TEST_F(Control, FindsRecordsByIdAndByExactHeader) {
  launch();
  EXPECT_EQ(control().FindAchievementByID(11)->GetHeader(), "Enter the drift zone");
  EXPECT_EQ(control().FindAchievementByHeader("Enter the drift zone")->GetID(), 11);
  // Headers match letter for letter, so a lower-case first letter finds nothing. A failed search
  // gives null, and asking for the state of an unknown id gives false.
  EXPECT_EQ(control().FindAchievementByHeader("enter the drift zone"), nullptr);
  EXPECT_EQ(control().FindAchievementByID(21), nullptr);
  EXPECT_FALSE(control().ShowAchievementsState(21));

  control().GetAchievement(std::string("Take the jump"));  // the header form stores nothing
  EXPECT_TRUE(record(4).GetState());
  EXPECT_EQ(stored(keys::OwnedAchiv[0]), 1);
  // Passing the record itself behaves like passing the header: the flag changes and the stored
  // product stays 1. Only the form that takes an id writes to the store.
  control().GetAchievement(record(5));
  EXPECT_TRUE(record(5).GetState());
  EXPECT_EQ(stored(keys::OwnedAchiv[0]), 1);
  control().GetAchievement(21);  // no record: nothing at all
  control().GetPrizes(21);
}

TEST_F(Control, RecordsKeepTheirStateAcrossLoadsOfSceneZero) {
  launch();
  control().GetAchievement(4);
  control().GetAchievement(std::string("Drive the loop"));  // in memory only
  t.world.loadScene(content::kRunScene);
  t.stepFrames(1);
  EXPECT_TRUE(record(4).GetState());
  EXPECT_TRUE(record(7).GetState());
  // 11 is the prime of id 4. Id 7 was unlocked by header and never stored, so its flag after the
  // load can only come from the record object, which outlives the scene.
  EXPECT_EQ(stored(keys::OwnedAchiv[0]), 11);
}

// A control built by hand, with an element template and a grid, after the launch's restore.
struct HandBuilt : ::testing::Test {
  sbtest::TestWorld t;
  sb::GameObject* grid = nullptr;
  AchievementsControl* control = nullptr;

  // Builds the control on an inactive object so that both flags, the template and the grid are set
  // before its creation code reads them.
  void build(bool useMultiple, bool resetInStart) {
    // No music player in this world: it is a later load of the launch, with nothing to restore.
    grid = &t.world.createObject("AchievementsGrid");
    sb::GameObject& holder = t.world.createObject("Achievements");
    holder.setActive(false);  // designer values go in before creation
    control = &holder.addComponent<AchievementsControl>();
    control->elementTemplate = sb::Template{
        "AchievementElement",
        [](sb::World&, sb::GameObject& root) { root.addComponent<AchievementElement>(); }};
    control->achievementsGrid = *grid;
    control->useMultipleAchievements = useMultiple;
    control->resetAllProgressAchievementsInStart = resetInStart;
    // Activation is what triggers the creation, so nothing may be set after this line that
    // creation depends on.
    holder.setActive(true);
  }
};

TEST_F(HandBuilt, TheElementTemplateIsHandedToObserversAndTakesTheMultipleFlag) {
  build(true, false);
  ASSERT_NE(control->elementObject(), nullptr);
  EXPECT_TRUE(
      control->elementObject()->getComponent<AchievementElement>()->playsAnimationInStart());
  // The control's own element is built from the template but kept inactive; observers are handed
  // this same object with each notice.
  EXPECT_FALSE(control->elementObject()->activeInHierarchy());
  std::vector<std::string> log;
  Recorder r("r", log);
  control->AddObserver(r);
  control->GetAchievement(3);
  EXPECT_EQ(r.lastElement, control->elementObject());
}

TEST_F(HandBuilt, ABannerCopyUnlocksFadesAndGoesAfterItsTime) {
  // The multiple flag is off here, so the copy's animation setting below comes from the banner
  // call and not from the control's flag.
  build(false, false);
  t.stepFrames(1);
  ASSERT_EQ(t.store().getInt(keys::OwnedAchiv[0]), 1);
  control->GetAchievementWithBanner(6);
  ASSERT_EQ(grid->childCount(), 1u);
  auto* copy = grid->child(0).getComponent<AchievementElement>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetAchievementID(), 6);
  EXPECT_TRUE(copy->playsAnimationInStart());
  EXPECT_TRUE(control->ShowAchievementsState(6));
  EXPECT_EQ(t.store().getInt(keys::OwnedAchiv[0]), 1);  // nothing stored

  control->GetAchievementWithBanner(std::string("Score 80"));  // already unlocked: no copy
  EXPECT_EQ(grid->childCount(), 1u);
  t.stepSeconds(4.9);
  EXPECT_EQ(grid->childCount(), 1u);
  // The copy lasts about five seconds: still there at 4.9, gone at 5.1.
  t.stepSeconds(0.2);
  EXPECT_EQ(grid->childCount(), 0u);
}

TEST_F(HandBuilt, TheResetFlagClearsTheSharedRecordsAtCreation) {
  build(false, false);
  control->GetAchievement(4);
  control->GetPrizes(4);
  auto& secret = dynamic_cast<ProgressAchievement&>(*control->FindAchievementByID(20));
  secret.AddProgress(70);

  sb::GameObject& second = t.world.createObject("Second");
  // Same trick as in build: the reset flag must be set before the second control is created.
  second.setActive(false);
  auto& resetting = second.addComponent<AchievementsControl>();
  resetting.resetAllProgressAchievementsInStart = true;
  second.setActive(true);
  // The reset ran in the second control but is seen through the first, since both hold the same
  // records.
  EXPECT_FALSE(control->ShowAchievementsState(4));  // the same shared record objects
  EXPECT_FALSE(control->FindAchievementByID(4)->GetPrizeCOllected());
  EXPECT_EQ(secret.GetProgress(), 0);
  EXPECT_EQ(AchievementsControl::Instance.get(), control);  // the slot stays with the first
}

}  // namespace
