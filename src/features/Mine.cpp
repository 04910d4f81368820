#include "features/Mine.h"

#include "effects/CameraShake.h"
#include "effects/Effects.h"
#include "features/TopSpeed.h"
#include "platform/core/World.h"
#include "vehicle/SimpleCarController.h"

namespace {
constexpr float kThrow = 10.0f;
}  // namespace

const sb::Operations& Mine::operations() const {
  static const sb::Operations ops = sb::Operations::of<Mine>({
      {"GoNormalTopSpeed", &Mine::GoNormalTopSpeed},
  });
  return ops;
}

void Mine::onTriggerEnter(sb::GameObject& /*other*/) {
  const auto& car = SimpleCarController::instance;
  if (car && car->rb) {
    const sb::Vec3 v = car->rb->velocity();
    temp = sb::Vec3(v.x, kThrow, v.z);
    car->max_speed = topspeed::kLifted;
    car->rb->setVelocity(temp);
  }
  const sb::Vec3 at = transform().position();
  effects::mineBlast(world(), at, static_cast<std::uint32_t>(std::abs(at.x * 7.0f + at.z * 13.0f)));
  CameraShake::kickMain(0.45f, 0.6f);
  // Hidden, not destroyed: its piece comes back from the pool with the mine armed again, and a
  // hidden component's delayed call still runs.
  invoke("GoNormalTopSpeed", topspeed::kRestoreDelay);
  gameObject().setActive(false);
}

void Mine::GoNormalTopSpeed() {
  if (SimpleCarController::instance) SimpleCarController::instance->max_speed = topspeed::kNormal;
}
