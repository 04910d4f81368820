// What the switches do to the picture: the sun and the sky of the run scene by day and by night,
// the headlight beams on the road, and the car's lamps never taking the sun's place.

#include <gtest/gtest.h>

#include "lighting/LightingRig.h"
#include "platform/render/DrawList.h"
#include "platform/render/NullRenderer.h"

namespace {

using lighttest::LitRun;
using sb::Vec3;

const sb::SceneView& seen(LitRun& r) { return r.t.world.system<sb::NullRenderer>()->scene(); }
float brightness(const Vec3& c) { return c.r + c.g + c.b; }

// The picture of a run's first frame. Singleton slots are shared by every world, so each run is
// looked at and let go before the next one loads.
struct Look {
  sb::RenderSettings settings;
  sb::SceneView view;
  Vec3 sunColor;
  float sunIntensity;
};
Look firstFrame(LitRun::Keys stored) {
  LitRun r(stored);
  r.t.stepFrames(1);
  return {r.look(), seen(r), r.sun().color, r.sun().intensity};
}

TEST(NightLook, TheNightIsADarkBlueSkyUnderADimColdMoon) {
  const Look day = firstFrame({});
  const Look night = firstFrame({{keys::isNight, 1}});

  const Vec3 sky = night.settings.fogColor;
  EXPECT_LT(brightness(sky), 0.3f * brightness(day.settings.fogColor));
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, sky.g);
  // Overhead darker still than at the horizon, by day and by night.
  EXPECT_LT(brightness(night.settings.backgroundColor), brightness(sky));
  EXPECT_LT(brightness(day.settings.backgroundColor), brightness(day.settings.fogColor));

  const Vec3 moon = night.view.lightColor;
  EXPECT_LT(brightness(moon), 0.5f * brightness(day.view.lightColor));
  EXPECT_GT(brightness(moon), 0.0f) << "the road still shows by moonlight";
  EXPECT_GT(moon.b, moon.r);
  EXPECT_EQ(moon, night.sunColor * night.sunIntensity);
}

TEST(NightLook, AFadeToNightEndsOnTheNightStartsLookAndOneToMorningOnTheDays) {
  const Look start = firstFrame({{keys::isNight, 1}});
  const Look day = firstFrame({});
  LitRun r;
  r.t.stepFrames(1);

  r.night().NightMode();
  r.t.stepSeconds(4.5);
  const float dusk = brightness(r.look().fogColor);
  EXPECT_LT(dusk, brightness(day.settings.fogColor));
  EXPECT_GT(dusk, brightness(start.settings.fogColor));
  r.t.stepSeconds(5.0);
  EXPECT_EQ(r.look().fogColor, start.settings.fogColor);
  EXPECT_EQ(r.look().ambientColor, start.settings.ambientColor);
  EXPECT_FLOAT_EQ(r.sun().intensity, start.sunIntensity);

  r.day().MorningMode();
  r.t.stepSeconds(3.5);
  EXPECT_EQ(r.look().fogColor, day.settings.fogColor);
  EXPECT_EQ(r.look().backgroundColor, day.settings.backgroundColor);
  EXPECT_EQ(r.look().ambientColor, day.settings.ambientColor);
  EXPECT_FLOAT_EQ(r.sun().intensity, day.sunIntensity);
  EXPECT_EQ(r.sun().color, day.sunColor);
}

TEST(NightLook, AtNightTwoHeadlightBeamsShineAheadOfTheCarOntoTheRoad) {
  const std::size_t lamps = firstFrame({}).view.spots.size();  // the brake lights
  LitRun r({{keys::isNight, 1}});
  r.t.stepFrames(1);
  ASSERT_EQ(seen(r).spots.size(), lamps + 2);

  const sb::Transform& car = r.shownCar().transform();
  int beams = 0;
  for (const sb::SpotLightView& s : seen(r).spots) {
    if (glm::dot(s.direction, car.forward()) < 0.5f) continue;  // the brake lights look back
    ++beams;
    EXPECT_GT(glm::dot(s.position - car.position(), car.forward()), 0.0f) << "ahead of the car";
    EXPECT_LT(s.direction.y, -0.1f) << "aimed down at the road";
    EXPECT_GE(s.range, 10.0f);
    EXPECT_GT(brightness(s.color), 3.0f * brightness(seen(r).lightColor));
  }
  EXPECT_EQ(beams, 2);
}

TEST(NightLook, BrightenedBrakeLightsAndHeadlightsNeverTakeTheMoonsPlace) {
  LitRun r({{keys::isNight, 1}});
  std::vector<sb::Light*> lamps;
  r.shownCar().getComponentsInChildren(lamps);
  ASSERT_GE(lamps.size(), 4u);
  for (sb::Light* lamp : lamps) lamp->intensity += 6.0f;  // brighter than any sun
  r.t.stepFrames(1);
  EXPECT_EQ(seen(r).lightColor, r.sun().color * r.sun().intensity);
}

}  // namespace
