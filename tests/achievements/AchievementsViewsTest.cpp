/*
 * Checks what the player sees: the rows of the achievements window and the banner, in scene 0
 * after a launch. Tests seed the store, launch, open the window by its button, then compare texts,
 * colours and sprites with the records. Because records are restored at launch, stored values go
 * in first. Window does the reading for any world, and Views wraps it for the fixture's own, so
 * the tests across launches can use Window directly.
 */
#include <gtest/gtest.h>

#include "achievements/AchievementsFixture.h"
#include "achievements/AchievementsManager.h"
#include "achievements/FinishTutorial.h"
#include "achievements/PictureSprites.h"
#include "achievements/other/AchievementElement.h"
#include "achievements/other/ProgressAchievementHandle.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Laurelite::Other::AchievementElement;

// Compares with a small tolerance, since many of the expected channels are fractions of 255 and
// need not match to the last bit.
void expectColor(const sb::Vec4& actual, const sb::Vec4& expected, const char* what) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " channel " << i;
}

// The first pair colours a row's state text. The second pair colours its background: waiting for
// an unlocked prize not yet taken, collected once it is. A locked row keeps the template's
// background.
const sb::Vec4 kLocked{232 / 255.0f, 56 / 255.0f, 56 / 255.0f, 1.0f};
const sb::Vec4 kUnlocked{28 / 255.0f, 192 / 255.0f, 70 / 255.0f, 1.0f};
const sb::Vec4 kWaiting{0.0f, 1.0f, 250 / 255.0f, 0.2f};
const sb::Vec4 kCollected{0.0f, 0.0f, 0.0f, 0.1176471f};

// The achievements window and banner of a loaded scene 0, read the way the player sees them.
struct Window {
  sbtest::TestWorld& t;
  sb::GameObject* grid = nullptr;

  // Opens the window from the start screen's button, as the player does.
  void open() {
    sb::GameObject* button = t.world.find("AchievementsButton");
    ASSERT_NE(button, nullptr);
    t.press(*button);
    t.stepFrames(1);
    t.release(*button);
    t.stepFrames(2);  // shown on release, first run the frame after
    grid = t.world.find("Grid");
    ASSERT_NE(grid, nullptr);
  }
  // Rows are the grid's children in id order, so the row number is also the achievement's id.
  // Needs open() first, which fills in the grid.
  sb::GameObject& row(int i) const { return grid->child(static_cast<std::size_t>(i)); }
  sb::Text& text(int i, const char* child) const {
    return *row(i).findChild(child)->getComponent<sb::Text>();
  }
  sb::Image& image(int i, const char* child) const {
    return *row(i).findChild(child)->getComponent<sb::Image>();
  }
  sb::Image& background(int i) const { return *row(i).getComponent<sb::Image>(); }
  // A finger on the row and off it again, for rows in view; the row's own control otherwise.
  void tapRow(int i) const {
    t.press(row(i));
    t.stepFrames(1);
    t.release(row(i));
    t.stepFrames(1);
  }
  // Calls the button's handler directly, so it works for a row scrolled out of view.
  void collect(int i) const { row(i).getComponent<sb::Button>()->onClick(); }
  sb::GameObject& banner() const { return *t.world.findWithTag("Super"); }
  sb::Text& info() const { return *banner().findChild("Info")->getComponent<sb::Text>(); }
};

struct Views : achtest::Launched {
  // Window keeps a reference to the world, which is a member of the base and so already exists
  // here.
  Window w{t};
  void openWindow() { w.open(); }
  // A reference to the window's own pointer, so it follows when open() finds the grid, also after
  // a reload.
  sb::GameObject*& grid = w.grid;
  sb::GameObject& row(int i) { return w.row(i); }
  sb::Text& text(int i, const char* child) { return w.text(i, child); }
  sb::Image& image(int i, const char* child) { return w.image(i, child); }
  sb::Image& background(int i) { return w.background(i); }
  void collect(int i) { w.collect(i); }
  void tapRow(int i) { w.tapRow(i); }
  sb::GameObject& banner() { return w.banner(); }
  sb::Text& info() { return w.info(); }
};

TEST_F(Views, TheListShowsEveryRecordLitWhileItsPrizeWaits) {
  // 7 is the fourth prime and so stands for the fourth id of the first group.
  t.store().setInt(keys::OwnedAchiv[0], 7);  // id 3
  launch();
  openWindow();
  // Taken from a locked row, because that is the one whose background nothing has recoloured.
  const sb::Vec4 templateColor = background(4).color;
  ASSERT_EQ(grid->childCount(), 21u);
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(row(i).getComponent<AchievementElement>()->GetAchievementID(), i);
    EXPECT_EQ(text(i, "header").text, record(i).GetHeader());
    EXPECT_EQ(image(i, "prize").sprite, spriteOf(record(i).GetPrize()));
  }
  EXPECT_EQ(text(3, "state").text, "unlocked");
  expectColor(text(3, "state").color, kUnlocked, "row 3 state");
  expectColor(background(3).color, kWaiting, "row 3 background");
  EXPECT_EQ(image(3, "icon").sprite, spriteOf(record(3).GetUnlockedIcon()));

  EXPECT_EQ(text(4, "state").text, "locked");
  expectColor(text(4, "state").color, kLocked, "row 4 state");
  expectColor(background(4).color, templateColor, "row 4 background");
  EXPECT_EQ(image(4, "icon").sprite, spriteOf(record(4).GetLockedIcon()));
  // Keeps the colour checks meaningful: if the template were already the waiting colour, row 3
  // would pass without being lit.
  EXPECT_NE(templateColor, kWaiting);
}

TEST_F(Views, CollectingARowPaysOnceDimsItAndOnlyPlaysTheSound) {
  t.store().setInt(keys::OwnedAchiv[0], 7);
  launch();
  openWindow();
  const std::int32_t coins = stored(keys::Paracik);
  // Remembered to show that collecting plays the banner's sound without announcing anything in its
  // text.
  const std::string bannerText = info().text;
  auto& sound = *banner().getComponent<sb::AudioSource>();
  EXPECT_FALSE(sound.isPlaying());

  tapRow(3);
  expectColor(background(3).color, kCollected, "row 3 background");
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_EQ(info().text, bannerText);
  EXPECT_EQ(stored(keys::Paracik), coins + 1000);
  EXPECT_EQ(stored(keys::CollectedAchiv[0]), 7);

  // The second tap must neither pay nor multiply again, which would make the set 7 * 7 = 49.
  tapRow(3);
  EXPECT_EQ(stored(keys::Paracik), coins + 1000);
  EXPECT_EQ(stored(keys::CollectedAchiv[0]), 7);

  tapRow(4);  // locked: nothing to collect
  EXPECT_EQ(stored(keys::Paracik), coins + 1000);
  EXPECT_FALSE(record(4).GetPrizeCOllected());
}

TEST_F(Views, AProgressRowCountsUp) {
  launch();
  auto& secret = dynamic_cast<Laurelite::Main::ProgressAchievement&>(record(20));
  // Added on the record before the window opens, so the row has to read the count when it is first
  // shown.
  secret.AddProgress(30);
  openWindow();
  EXPECT_EQ(text(20, "state").text, "locked 30/100");
  sb::GameObject& holder = t.world.createObject("Counter");
  // The argument is the record's id and not an amount: the count goes from 30 to 40, a step of 10,
  // and the open row follows at once.
  holder.addComponent<Laurelite::Other::ProgressAchievementHandle>().AddProgress(20);
  EXPECT_EQ(text(20, "state").text, "locked 40/100");
  EXPECT_EQ(info().text, "");  // counting is no unlock: the banner stays put
}

TEST_F(Views, AnUnlockDuringARunShowsTheBannerAndLightsTheRow) {
  launch();
  openWindow();
  auto& animator = *banner().getComponent<sb::Animator>();
  EXPECT_FALSE(animator.isPlaying());
  // Asks before unlocking, so an achievement already won is not requested again.
  if (!FinishTutorial::CheckAchievements(11)) FinishTutorial::GetAchievementss(11);
  EXPECT_EQ(info().text, "Enter the drift zone");
  EXPECT_TRUE(animator.isPlaying());
  EXPECT_EQ(animator.currentState(), "Achievement_Fade");
  EXPECT_TRUE(banner().getComponent<sb::AudioSource>()->isPlaying());
  EXPECT_EQ(text(11, "state").text, "unlocked");
  expectColor(background(11).color, kWaiting, "row 11 background");

  // The fade is sampled twice: nearly opaque one second in, nearly clear after four seconds in
  // total.
  t.stepSeconds(1.0);
  EXPECT_GT(info().color.a, 0.9f);  // faded in
  t.stepSeconds(3.0);
  EXPECT_LT(info().color.a, 0.01f);  // and out again
}

TEST_F(Views, ClosingTheWindowStartsSceneZeroAgainWithTheSameState) {
  // 2 is the first prime of the second group, so id 7 starts unlocked with its prize waiting.
  t.store().setInt(keys::OwnedAchiv[1], 2);  // id 7: one spin
  t.store().setInt(keys::wheelspin, 3);
  launch();
  openWindow();
  collect(7);
  EXPECT_EQ(stored(keys::wheelspin), 4);
  // Closing loads scene 0 again, so the window opened below is a new one and its row must be
  // coloured from the kept state.
  t.world.find("Close")->getComponent<sb::Button>()->onClick();
  t.stepFrames(1);
  EXPECT_FALSE(t.world.find("AchievementsWindow"));  // hidden again, in a fresh scene
  openWindow();
  expectColor(background(7).color, kCollected, "row 7 after the reload");
}

TEST(ViewsAcrossLaunches, TheListShowsTheSameStateAfterARestart) {
  std::unique_ptr<sb::MemoryStore> saved;
  {
    sbtest::TestWorld t;
    t.loadScene(content::kRunScene);
    FinishTutorial::GetAchievementss(5);
    FinishTutorial::GetAchievementss(6);
    achtest::AchievementsControl::Instance->GetPrizes(6);
    // The store is copied before the first world ends with this block. The copy is all that passes
    // to the second launch, so what it shows must come from stored values.
    saved = std::make_unique<sb::MemoryStore>(dynamic_cast<sb::MemoryStore&>(t.store()));
  }
  sbtest::TestWorld next(std::move(saved), 1, 1.0f / 60.0f);
  next.loadScene(content::kRunScene);
  Window v{next};
  v.open();
  // Covers the three states after a restart: 5 unlocked and unpaid, 6 unlocked and paid, 4 never
  // won.
  expectColor(v.background(5).color, kWaiting, "row 5");
  expectColor(v.background(6).color, kCollected, "row 6");
  EXPECT_EQ(v.text(4, "state").text, "locked");
}

TEST(ViewsAtANormalStart, TheBannerAnnouncesTheAwardMadeWhileTheSceneStarts) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.loadScene(content::kRunScene);  // the launch's build awards id 12, then the reload
  EXPECT_TRUE(FinishTutorial::CheckAchievements(12));
  // Both halves of the award are undone: the record's flag so it can be won again, and the stored
  // product so that the final 13 is a fresh 1 * 13.
  t.store().setInt(keys::OwnedAchiv[1], 1);  // as if it had not been won yet
  achtest::AchievementsControl::Instance->FindAchievementByID(12)->SetState(false);
  t.world.loadScene(content::kRunScene);  // the next normal run
  t.stepFrames(1);
  Window w{t};
  // The award comes while the scene is still starting, so the banner must already be listening by
  // then to show this header.
  EXPECT_EQ(w.info().text, "Start a run on the open road");
  EXPECT_TRUE(w.banner().getComponent<sb::Animator>()->isPlaying());
  EXPECT_EQ(t.store().getInt(keys::OwnedAchiv[1]), 13);
}

}  // namespace
