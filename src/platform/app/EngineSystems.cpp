#include "platform/app/EngineSystems.h"

#include "platform/assets/Assets.h"

#include "platform/physics/PhysicsWorld.h"

namespace sb {

void installEngineSystems(World& world, const EngineConfig& /*config*/) {
  // One line a system, in the order their stages must run.
  world.addSystem<Assets>();  // resource folders and the launch flag; no frame stage
  world.addSystem<PhysicsWorld>();  // Bullet, wheels and trigger events in the fixed steps
}

}  // namespace sb
