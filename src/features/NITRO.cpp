/*
 * An entry lifts the car's speed cap, scales its velocity, starts the boost effect if the car
 * carries one, and schedules the cap's restore. Without a car nothing happens and no restore is
 * scheduled.
 */
#include "features/NITRO.h"

#include "features/TopSpeed.h"
#include "vehicle/CarEffects.h"
#include "vehicle/SimpleCarController.h"

namespace {
constexpr float kBoost = 1.3f;
}  // namespace

const sb::Operations& NITRO::operations() const {
  static const sb::Operations ops = sb::Operations::of<NITRO>({
      {"GoNormalTopSpeed", &NITRO::GoNormalTopSpeed},
  });
  return ops;
}

void NITRO::onTriggerEnter(sb::GameObject& /*other*/) {
  const auto& car = SimpleCarController::instance;
  if (!car) return;
  car->max_speed = topspeed::kLifted;
  // The cap is on squared speed: 9 is under it at 81, but boosted to 11.7 it reaches about 137,
  // over the normal 100.
  if (car->rb) car->rb->setVelocity(car->rb->velocity() * kBoost);
  if (auto* effects = car->gameObject().getComponent<CarEffects>())
    effects->boost(topspeed::kRestoreDelay);
  invoke("GoNormalTopSpeed", topspeed::kRestoreDelay);
}

void NITRO::GoNormalTopSpeed() {
  if (SimpleCarController::instance) SimpleCarController::instance->max_speed = topspeed::kNormal;
}
