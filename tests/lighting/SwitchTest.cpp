// The two switches called by the scoring trigger: NightMode and MorningMode, their fades of the
// scene's ambient light, the headlights after a delay, the HUD colours and the night achievement.

#include <gtest/gtest.h>

#include "achievements/FinishTutorial.h"
#include "lighting/HudTint.h"
#include "lighting/LightingRig.h"
#include "vehicle/VehicleLinks.h"

namespace {

using lighttest::LitRun;
using lighttest::rgb;

// Ambient from `from` to `to` at t, as the fade blends it.
sb::Vec3 blend(const sb::Vec4& from, const sb::Vec4& to, float t) {
  // A t of 0 gives `from` and 1 gives `to`; at 0.55 the result is 45% of `from` plus 55% of `to`.
  return rgb(from) * (1.0f - t) + rgb(to) * t;
}

// The tolerance bounds the distance over the three channels together, not each channel by itself.
void expectNear(const sb::Vec3& got, const sb::Vec3& want, float tolerance, const char* what) {
  EXPECT_LT(glm::distance(got, want), tolerance)
      << what << ": " << got.r << " " << got.g << " " << got.b;
}

TEST(LightingSwitch, NightSetsTheModesStoresTheStateKeepsTheHudOnItsPlatesAndPlaysTheNightStates) {
  LitRun r;
  // Taken before the switch, as expectUntinted compares the texts with these colours afterwards.
  const std::vector<sb::Vec4> before = LitRun::hudColours();
  r.night().NightMode();
  EXPECT_TRUE(r.night().night_mode);
  EXPECT_FALSE(r.day().morning_mode);
  // The flag stays up while a fade is under way. No frame has been stepped, so the modes, the
  // stored value and the animator states all change inside the call itself.
  EXPECT_TRUE(r.night().flag);
  EXPECT_EQ(r.t.store().getInt(keys::isNight), 1);
  LitRun::expectUntinted(before);
  EXPECT_TRUE(r.sunPlayed("Light"));
  EXPECT_TRUE(r.cameraPlayed("Night"));
}

TEST(LightingSwitch,
     MorningSetsTheModesStoresTheStateKeepsTheHudOnItsPlatesAndPlaysTheMorningStates) {
  LitRun r({{keys::isNight, 1}});
  const std::vector<sb::Vec4> before = LitRun::hudColours();
  r.day().MorningMode();
  EXPECT_TRUE(r.day().morning_mode);
  EXPECT_FALSE(r.night().night_mode);
  EXPECT_TRUE(r.day().flag);
  EXPECT_EQ(r.t.store().getInt(keys::isNight), 0);
  LitRun::expectUntinted(before);
  EXPECT_TRUE(r.sunPlayed("inverseLights"));
  EXPECT_TRUE(r.cameraPlayed("Morning"));
}

TEST(LightingSwitch, TheFirstNightFadesOverNineSecondsFromATenthOfTheWay) {
  LitRun r;
  LightSettings& n = r.night();
  n.NightMode();
  r.t.stepFrames(1);
  expectNear(r.ambient(), blend(n.Ambient, n.Gri, 0.1f), 1e-5f, "first frame");
  r.t.stepSeconds(4.5);
  expectNear(r.ambient(), blend(n.Ambient, n.Gri, 0.55f), 1e-3f, "halfway");
  r.t.stepSeconds(4.4);  // 8.9 s in
  EXPECT_NE(r.ambient(), rgb(n.Gri));
  EXPECT_TRUE(n.flag);
  r.t.stepSeconds(0.2);
  EXPECT_EQ(r.ambient(), rgb(n.Gri)) << "ends on the night grey exactly";
  EXPECT_FALSE(n.flag);
  EXPECT_GE(n.tparam, 1.0f);
}

// Here the blend starts at 0.25 and gains 0.25 per second. At 2.9 s it is at 0.975, still short of
// the day colour, and at 3.1 s it is past 1.
TEST(LightingSwitch, TheFirstMorningFadesOverThreeSecondsFromAQuarterOfTheWay) {
  LitRun r({{keys::isNight, 1}});
  SetDay& d = r.day();
  d.MorningMode();
  r.t.stepFrames(1);
  expectNear(r.ambient(), blend(d.Gri, d.Ambient, 0.25f), 1e-5f, "first frame");
  r.t.stepSeconds(2.9);
  EXPECT_NE(r.ambient(), rgb(d.Ambient));
  EXPECT_TRUE(d.flag);
  r.t.stepSeconds(0.2);
  EXPECT_EQ(r.ambient(), rgb(d.Ambient));
  EXPECT_FALSE(d.flag);
}

// Each first fade must run out before its switch is repeated: 10 s covers the nine of the night
// and 4 s the three of the morning. The repeats then reach their end colour and drop their flag
// within one frame.
TEST(LightingSwitch, ASecondSwitchOfTheSameKindInTheSameSceneIsImmediate) {
  LitRun r;
  const std::vector<sb::Vec4> before = LitRun::hudColours();
  r.night().NightMode();
  r.t.stepSeconds(10.0);
  r.day().MorningMode();
  r.t.stepSeconds(4.0);
  ASSERT_EQ(r.ambient(), rgb(r.day().Ambient));
  r.night().NightMode();
  r.t.stepFrames(1);
  EXPECT_EQ(r.ambient(), rgb(r.night().Gri));
  EXPECT_FALSE(r.night().flag);
  r.day().MorningMode();
  r.t.stepFrames(1);
  EXPECT_EQ(r.ambient(), rgb(r.day().Ambient));
  EXPECT_FALSE(r.day().flag);
}

// The checks sit just either side of each delay, at 5.9 and 6.1 s for switching on and at 1.9 and
// 2.1 s for switching off. The 4 s between them let the night fade finish before morning is
// called.
TEST(LightingSwitch, HeadlightsComeOnSixSecondsAfterNightfallAndGoOffTwoAfterDaybreak) {
  LitRun r;
  sb::GameObject& headlight = r.headlight();
  r.night().NightMode();
  r.t.stepSeconds(5.9);
  EXPECT_FALSE(headlight.activeSelf());
  r.t.stepSeconds(0.2);
  EXPECT_TRUE(headlight.activeSelf());
  r.t.stepSeconds(4.0);
  r.day().MorningMode();
  r.t.stepSeconds(1.9);
  EXPECT_TRUE(headlight.activeSelf());
  r.t.stepSeconds(0.2);
  EXPECT_FALSE(headlight.activeSelf());
}

TEST(LightingSwitch, TheHeadlightDelayCountsGameTimeSoAFrozenGameHoldsIt) {
  LitRun r;
  const std::vector<sb::Vec4> before = LitRun::hudColours();
  r.night().NightMode();
  r.t.stepSeconds(3.0);
  // Three of the six seconds have passed when time stops. The ten frozen seconds add nothing, so
  // another 3.1 s brings game time to 6.1 and the lamps on.
  r.t.world.setTimeScale(0.0f);
  r.t.stepSeconds(10.0);
  EXPECT_FALSE(r.headlight().activeSelf());
  r.t.world.setTimeScale(1.0f);
  r.t.stepSeconds(3.1);
  EXPECT_TRUE(r.headlight().activeSelf());
}

TEST(LightingSwitch, TheFirstNightfallUnlocksAchievement14OnceAndLaterOnesDoNot) {
  LitRun r;
  ASSERT_FALSE(FinishTutorial::CheckAchievements(14));
  r.night().NightMode();
  EXPECT_TRUE(FinishTutorial::CheckAchievements(14));
  EXPECT_EQ(r.t.store().getInt(keys::OwnedAchiv[2]), 2);
  r.t.stepSeconds(1.0);
  r.day().MorningMode();
  r.night().NightMode();
  // The reload brings new lighting components, so the award has to be held back by what is stored,
  // not by something the old components remembered.
  r.t.loadScene(content::kRunScene);
  r.day().MorningMode();
  r.night().NightMode();
  EXPECT_EQ(r.t.store().getInt(keys::OwnedAchiv[2]), 2) << "the prime of 14 is in the set once";
}

TEST(LightingSwitch, TheBrakeLightsReadTheNightFromTheLighting) {
  LitRun r;
  // Asks the world afresh on each call. No frame is stepped between a switch and the question, so
  // the answer must change at once.
  const auto night = [&] { return vehiclelinks::nightMode(r.t.world); };
  EXPECT_FALSE(night());
  r.night().NightMode();
  EXPECT_TRUE(night());
  r.day().MorningMode();
  EXPECT_FALSE(night());
}

}  // namespace
