/*
 * Starts a run in the stored day or night state and later turns night back to morning. onStart
 * reads the isNight key and either sets the dark scene at once or marks the day; MorningMode
 * stores the day, starts the animations and raises flag, after which onLateUpdate fades the
 * ambient from Gri to Ambient.
 */
#include "lighting/SetDay.h"

#include "economy/PersistentKeys.h"
#include "lighting/AmbientFade.h"
#include "lighting/HudTint.h"
#include "lighting/LightSettings.h"

namespace {
constexpr float kRate = 0.25f;               // of the fade per second: three seconds from 0.25
constexpr float kHeadlightsOffAfter = 2.0f;  // seconds after daybreak
}  // namespace

sb::Ref<SetDay> SetDay::instance;

const sb::Operations& SetDay::operations() const {
  static const sb::Operations ops =
      sb::Operations::of<SetDay>({{"DelayedCarLights", &SetDay::DelayedCarLights}});
  return ops;
}

void SetDay::onCreate() {
  if (!instance) instance = this;
}

void SetDay::onStart() {
  sb::Store& s = store();
  keys::seed(s, keys::total, keys::defaults::total);
  // A missing key is only written here; control then falls through to the day state below.
  if (!s.hasKey(keys::isNight)) {
    s.setInt(keys::isNight, keys::defaults::isNight);
  } else if (s.getInt(keys::isNight) == 1) {
    // A run that starts at night is dark from its first frame: no fade, lights already on.
    if (LightSettings::instance) LightSettings::instance->night_mode = true;
    if (CarLight) CarLight->setActive(true);
    lighting::play(Camera1.get(), "FastNight");
    lighting::play(DirectLight.get(), "FastLight");
    lighting::setSceneAmbient(world(), Gri);
    // Leaving here keeps morning_mode false, and flag stays down, so no fade overwrites the
    // ambient just set.
    return;
  }
  morning_mode = true;
}

void SetDay::MorningMode() {
  lighting::colourHudTexts(lighting::kDayText);
  store().setInt(keys::isNight, 0);
  morning_mode = true;
  // Mirrors the pair of flags that NightMode sets the other way round.
  if (LightSettings::instance) LightSettings::instance->night_mode = false;
  invoke("DelayedCarLights", kHeadlightsOffAfter);
  lighting::play(Camera1.get(), "Morning");
  lighting::play(DirectLight.get(), "inverseLights");
  flag = true;
}

void SetDay::DelayedCarLights() {
  if (CarLight) CarLight->setActive(false);
}

void SetDay::onLateUpdate() {
  if (flag) lighting::fadeStep(world(), Gri, Ambient, kRate, time().deltaTime, tparam, flag);
}
