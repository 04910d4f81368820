// How scene 0 starts from the stored day or night: SetDay's start of the run and LightSettings'
// first colouring of the HUD, after the car spawner has handed both the car's headlight.

#include <gtest/gtest.h>

#include "lighting/HudTint.h"
#include "lighting/LightingRig.h"

namespace {

using lighttest::LitRun;
using lighttest::rgb;

// LitRun stores only the tutorial key here, so the day state and the total of 300 must both come
// from loading the scene.
TEST(LightingStart, AFirstLoadSeedsDayAndAPlatformTotalOf300AndStartsByDay) {
  LitRun r;
  EXPECT_EQ(r.t.store().getInt(keys::isNight), 0);
  // A 0 read back could also be what an absent key gives, so the key itself must be present.
  EXPECT_TRUE(r.t.store().hasKey(keys::isNight));
  EXPECT_EQ(r.t.store().getInt(keys::total), 300);
  EXPECT_TRUE(r.day().morning_mode);
  EXPECT_FALSE(r.night().night_mode);
}

TEST(LightingStart, StoredValuesAreKeptAndOnlyIsNightOneStartsAtNight) {
  struct Case {
    int isNight;
    bool night;
  };
  // Night needs exactly 1. The values 2 and -1 start by day, and they stay in the store as they
  // were instead of being tidied to 0.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
    LitRun r({{keys::isNight, c.isNight}, {keys::total, 77}});
    EXPECT_EQ(r.t.store().getInt(keys::isNight), c.isNight);
    EXPECT_EQ(r.t.store().getInt(keys::total), 77);
    EXPECT_EQ(r.night().night_mode, c.night) << c.isNight;
    EXPECT_EQ(r.day().morning_mode, !c.night) << c.isNight;
  }
}

TEST(LightingStart, ByDayTheDesignedAmbientStaysAndTheHudTextsStayWhiteOnTheirPlates) {
  LitRun r;
  const sb::Vec3 designed = r.ambient();
  EXPECT_EQ(designed, rgb(r.day().Ambient)) << "the scene is built in the lighting's day grey";
  const std::vector<sb::Text*> texts = LitRun::hudTexts();
  EXPECT_EQ(texts[0]->color, sb::Vec4(1.0f)) << "the score line, white on its plate";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_NE(texts[i]->color, lighting::kDayText) << i;
    EXPECT_NE(texts[i]->color, lighting::kNightText) << i;
  }
  // Long enough for a fade begun by mistake to show: a first night fade gains a tenth each second,
  // so it would stand near 0.4 by now.
  r.t.stepSeconds(3.0);
  EXPECT_EQ(r.ambient(), designed);
  EXPECT_FALSE(r.headlight().activeSelf());
  EXPECT_FALSE(r.day().flag);
  EXPECT_FALSE(r.night().flag);
}

TEST(LightingStart, AtNightTheFirstFrameIsDarkWithTheHeadlightsOnAndTheHudOnItsPlates) {
  std::vector<sb::Vec4> designed;
  {
    // The day run lives in its own block because hudColours reads through UIScript::instance, a
    // slot shared between worlds. This run has to be gone before the night run loads.
    LitRun day;
    designed = LitRun::hudColours();
  }
  LitRun r({{keys::isNight, 1}});
  // Before any frame: the first runs have set it all.
  EXPECT_EQ(r.ambient(), rgb(r.day().Gri));
  // Stricter than activeSelf: the car that carries the headlight must be active as well.
  EXPECT_TRUE(r.headlight().activeInHierarchy());
  LitRun::expectUntinted(designed);
  r.t.stepFrames(1);
  EXPECT_EQ(r.ambient(), rgb(r.day().Gri)) << "no fade: the night is there at once";
  EXPECT_FALSE(r.night().flag);
  EXPECT_FALSE(r.day().flag);
  // A night start plays FastLight and FastNight, while a switch during the run plays Light and
  // Night.
  EXPECT_TRUE(r.sunPlayed("FastLight"));
  EXPECT_TRUE(r.cameraPlayed("FastNight"));
}

TEST(LightingStart, TheCarSpawnerHandsBothComponentsTheShownCarsHeadlight) {
  for (int selected : {0, 5, 20}) {
    LitRun r({{keys::SelectedCar, selected}, {keys::PreviousCar, 0}, {keys::isNight, 1}});
    sb::GameObject& headlight = r.headlight();
    EXPECT_EQ(r.shownCar().name(), CarSelect::instance->CarArray[selected]->name());
    EXPECT_EQ(headlight.name(), "Headlight");
    // Compared by address, since a headlight of another car could carry the same name.
    EXPECT_EQ(r.night().CarLight.get(), &headlight) << selected;
    EXPECT_EQ(r.day().CarLight.get(), &headlight) << selected;
    EXPECT_TRUE(headlight.activeInHierarchy()) << "the night start switched it on at once";
  }
}

TEST(LightingStart, TheNextLoadStartsInTheStateTheLastSwitchStored) {
  LitRun r;
  r.night().NightMode();
  EXPECT_EQ(r.t.store().getInt(keys::isNight), 1);
  // The same store carries over to the second load, where no frame is stepped. The ambient is
  // therefore the full night grey straight from the load, and the fade NightMode had begun plays
  // no part.
  r.t.loadScene(content::kRunScene);
  EXPECT_TRUE(r.night().night_mode);
  EXPECT_FALSE(r.day().morning_mode);
  EXPECT_EQ(r.ambient(), rgb(r.day().Gri));

  r.day().MorningMode();
  EXPECT_EQ(r.t.store().getInt(keys::isNight), 0);
  r.t.loadScene(content::kRunScene);
  EXPECT_TRUE(r.day().morning_mode);
  EXPECT_FALSE(r.night().night_mode);
  EXPECT_EQ(r.ambient(), rgb(r.day().Ambient));
  EXPECT_FALSE(r.headlight().activeSelf());
}

}  // namespace
