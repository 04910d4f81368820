/*
 * Turns the run to night and fades the ambient light down. NightMode stores the state, starts the
 * animations and raises flag; onLateUpdate then moves the fade on each frame until fadeStep clears
 * flag. The night state is also held in night_mode here and morning_mode in SetDay, which have to
 * change together.
 */
#include "lighting/LightSettings.h"

#include "achievements/FinishTutorial.h"
#include "economy/PersistentKeys.h"
#include "lighting/AmbientFade.h"
#include "lighting/HudTint.h"
#include "lighting/SetDay.h"

namespace {
constexpr float kRate = 0.1f;             // of the fade per second: nine seconds from 0.1
constexpr float kHeadlightsAfter = 6.0f;  // seconds after nightfall
constexpr int kNightAchievement = 14;
}  // namespace

sb::Ref<LightSettings> LightSettings::instance;

const sb::Operations& LightSettings::operations() const {
  static const sb::Operations ops =
      sb::Operations::of<LightSettings>({{"DelayedCarLights", &LightSettings::DelayedCarLights}});
  return ops;
}

void LightSettings::onCreate() {
  // The first component created keeps the instance; a later one does not replace it while the
  // reference holds.
  if (!instance) instance = this;
}

void LightSettings::onStart() {
  // By day only the score line is darkened: the other texts keep their designed colours until
  // the first switch.
  if (store().getInt(keys::isNight) == 1)
    lighting::colourHudTexts(lighting::kNightText);
  else
    lighting::colourInGameScore(lighting::kDayText);
}

void LightSettings::NightMode() {
  lighting::colourHudTexts(lighting::kNightText);
  store().setInt(keys::isNight, 1);
  if (SetDay::instance) SetDay::instance->morning_mode = false;
  night_mode = true;
  // Runs DelayedCarLights by its name in operations(), so the two strings must match.
  invoke("DelayedCarLights", kHeadlightsAfter);
  lighting::play(Camera1.get(), "Night");
  lighting::play(DirectLight.get(), "Light");
  flag = true;
  if (!FinishTutorial::CheckAchievements(kNightAchievement))
    FinishTutorial::GetAchievementss(kNightAchievement);
}

void LightSettings::DelayedCarLights() {
  // CarLight is read when the delay ends, not when night falls.
  if (CarLight) CarLight->setActive(true);
}

void LightSettings::onLateUpdate() {
  if (flag) lighting::fadeStep(world(), Ambient, Gri, kRate, time().deltaTime, tparam, flag);
}
