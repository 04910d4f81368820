// The screens' shared look as a player meets it: pedals that answer the finger, the one coin
// everywhere, the NEW RECORD moment only for a beaten best, and a refused BUY that says why.

#include <gtest/gtest.h>

#include <string>

#include "content/GalleryNames.h"
#include "content/HudNames.h"
#include "content/PressLook.h"
#include "content/RecordMoment.h"
#include "content/SettingsNames.h"
#include "content/Style.h"
#include "economy/GalleryController.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "run/UIScript.h"

namespace {

using sb::Vec2;
namespace style = content::style;

// Puts a world into a running game. The saved values are written before the scene loads, so its
// scripts find them in place when they start, and the tap after two frames sets the run going. A
// best of 0 leaves the high-score key unset, as on a first launch.
struct StartedRun {
  sbtest::TestWorld t;
  explicit StartedRun(int best = 0, int sfx = 1) {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.store().setInt(keys::sfx, sfx);
    if (best > 0) t.store().setInt(keys::highScore, best);
    t.loadScene(content::kRunScene);
    t.stepFrames(2);
    t.tap();
    t.stepFrames(2);
  }
  // Lays the canvas out again before reading, so the rect follows the widget's present scale and
  // not that of an earlier layout.
  sb::Rect rect(const sb::GameObject& o) {
    auto* canvas = t.world.system<sb::CanvasSystem>();
    canvas->layout(t.world);
    return canvas->rectOf(o);
  }
};

TEST(ScreenStyle, APressedPedalIsDarkerAndSmallerAndComesBackWhenLetGo) {
  StartedRun r;
  sb::GameObject& gas = *r.t.world.find(content::hud::kGasPedal);
  ASSERT_TRUE(gas.activeInHierarchy());
  const sb::Rect rest = r.rect(gas);
  // Copied by value before the press, because the same Image is recoloured in place while held.
  const sb::Vec4 restColor = gas.getComponent<sb::Image>()->color;

  r.t.press(gas, 1);
  r.t.stepSeconds(0.4);
  const sb::Rect held = r.rect(gas);
  const sb::Vec4 heldColor = gas.getComponent<sb::Image>()->color;
  // This bound keeps the next check honest: a held scale close to 1 would satisfy that one without
  // any visible shrinking. A pedal 200 wide at rest must come out under 190.
  EXPECT_LT(held.size.x, rest.size.x * 0.95f);
  EXPECT_NEAR(held.size.x, rest.size.x * content::PressLook::kHeldScale, 1.0f);
  EXPECT_NEAR(held.center().x, rest.center().x, 1.0f) << "it shrinks about its middle";
  EXPECT_LT(heldColor.g, restColor.g) << "darker while held";
  EXPECT_EQ(heldColor.a, restColor.a);

  r.t.release(1);
  r.t.stepFrames(4);
  EXPECT_EQ(gas.getComponent<sb::Image>()->color, restColor) << "its colour back at once";
  r.t.stepSeconds(0.6);
  EXPECT_NEAR(r.rect(gas).size.x, rest.size.x, 0.5f) << "and its size after the pop";
}

TEST(ScreenStyle, TheRunsChipAndTheGameOverPanelShowTheSameCoinAsTheGallery) {
  const auto& coin = style::icon(style::Icon::Coin);
  {
    // The block destroys the run's world before the gallery's is built, so the two never exist
    // together while the scripts are reached through static instances.
    StartedRun r;
    auto* icon = r.t.world.find("CoinIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getComponent<sb::Image>()->sprite, coin);
    GameScript::instance->GameOver();
    r.t.stepFrames(2);
    const sb::GameObject& count = *UIScript::instance->CoinCount;
    ASSERT_GT(count.childCount(), 0u);
    EXPECT_EQ(count.child(0).getComponent<sb::Image>()->sprite, coin);
  }
  sbtest::TestWorld t;
  t.loadScene(content::kGalleryScene);
  t.stepFrames(1);
  EXPECT_EQ(GalleryController::instance->CoinImage->getComponent<sb::Image>()->sprite, coin)
      << "the price";
  EXPECT_EQ(t.world.find("GoldsIcon")->getComponent<sb::Image>()->sprite, coin) << "the balance";
}

TEST(ScreenStyle, TheNewRecordRibbonComesOnlyForARunThatBeatsTheStoredBest) {
  struct Case {
    int best;
    int score;
    bool record;
  };
  // The comparison is strict: 51 beats a stored 50, while an equal 50 does not. With nothing
  // stored, 3 is already a record but 0 is not.
  for (const Case c : {Case{50, 51, true}, Case{50, 50, false}, Case{50, 12, false},
                       Case{0, 3, true}, Case{0, 0, false}}) {
    StartedRun r(c.best);
    ScoreManager::instance->score = c.score;
    GameScript::instance->GameOver();
    sb::GameObject* ribbon =
        UIScript::instance->gameObject().getComponent<content::RecordMoment>()->ribbon.get();
    // The ribbon must exist in the losing cases too; there it simply stays inactive.
    ASSERT_NE(ribbon, nullptr);
    r.t.stepFrames(2);
    EXPECT_FALSE(ribbon->activeInHierarchy()) << "not before the verdict";
    r.t.stepSeconds(content::RecordMoment::kVerdictDelay + 0.6);
    EXPECT_EQ(ribbon->activeInHierarchy(), c.record) << c.best << " then " << c.score;
    if (!c.record) continue;
    // Two rects count as overlapping only when their intersection has both width and height, so a
    // ribbon that merely touches an edge still passes.
    const sb::Rect ribbonRect = r.rect(*ribbon);
    for (const sb::GameObject* kept :
         {&UIScript::instance->GameOverr->gameObject(), &UIScript::instance->score->gameObject()})
      EXPECT_FALSE(ribbonRect.intersect(r.rect(*kept)).size.x > 0.0f &&
                   ribbonRect.intersect(r.rect(*kept)).size.y > 0.0f)
          << "the ribbon leaves " << kept->name() << " in view";
  }
}

TEST(ScreenStyle, ButtonsAndTheEndOfARunSoundOnlyWithTheEffectsOn) {
  // The same steps run with the setting on and off, so the silent pass shows that the setting, and
  // not the timing, decides what is heard.
  for (const int sfx : {1, 0}) {
    StartedRun r(0, sfx);
    const auto* source = UIScript::instance->gameObject().getComponent<sb::AudioSource>();
    ASSERT_NE(source, nullptr);
    sb::GameObject& settings = *r.t.world.find(content::settings::kSettingsButton);
    r.t.press(settings, 2);
    r.t.stepFrames(2);
    EXPECT_EQ(source->isPlaying(), sfx == 1) << "the click, sfx " << sfx;
    r.t.release(2);
    // The click has to die away before the run ends, since both sounds are looked for on one
    // source and a lingering click would pass for the game-over notes.
    r.t.stepSeconds(0.5);
    EXPECT_FALSE(source->isPlaying()) << "a click is short";

    GameScript::instance->GameOver();
    // Just past the verdict delay, early enough to catch the notes while they still sound.
    r.t.stepSeconds(content::RecordMoment::kVerdictDelay + 0.1);
    EXPECT_EQ(source->isPlaying(), sfx == 1) << "the game-over notes, sfx " << sfx;
  }
}

TEST(ScreenStyle, ABuyThatCannotBePaidSaysWhyAndTheLineGoesAwayByItself) {
  struct Case {
    int car;
    const char* says;
  };
  // Car 2 is paid in coins, car 1 in drift points; both balances are empty.
  for (const Case c : {Case{2, "not enough coins"}, Case{1, "not enough drift points"}}) {
    sbtest::TestWorld t;
    t.store().setInt(keys::Paracik, 0);
    t.store().setInt(keys::Driftcik, 0);
    t.loadScene(content::kGalleryScene);
    t.stepFrames(1);
    // Steps the gallery to the right until the wanted car is on show, so the purchase goes through
    // the same selection a player would make.
    GalleryController& shop = *GalleryController::instance;
    while (shop.SelectedCar < c.car) shop.RightPressed();
    t.stepFrames(1);
    ASSERT_TRUE(shop.BuyButton->activeInHierarchy()) << c.car;
    // A frame passes between press and release so that the two reach the button as separate input
    // steps.
    t.press(*shop.BuyButton);
    t.stepFrames(1);
    t.release(*shop.BuyButton);
    t.stepFrames(2);
    sb::GameObject* notice = t.world.find(content::gallery::kShortOfMoney);
    ASSERT_NE(notice, nullptr) << c.car;
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(notice->getComponent<sb::Text>()->text, c.says);
    EXPECT_TRUE(shop.BuyButton->activeInHierarchy()) << "nothing was bought";
    // The notice is switched off and not destroyed, because the same pointer is asked again after
    // the wait.
    t.stepSeconds(2.0);
    EXPECT_FALSE(notice->activeInHierarchy()) << "it leaves by itself";
  }
}

}  // namespace
