#include "platform/app/EngineSystems.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/app/AppServices.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Particles.h"
#include "platform/ui/CanvasSystem.h"

namespace sb {
namespace {

void addRenderer(World& world, const EngineConfig& config) {
  if (config.headless)
    world.addSystem<NullRenderer>(Vec2(config.windowWidth, config.windowHeight));
  else
    world.addSystem<GlRenderer>(WindowConfig{config.windowWidth, config.windowHeight,
                                             "Switchback", config.hiddenWindow});
}

}  // namespace

void installEngineSystems(World& world, const EngineConfig& config) {
  // One line a system, in the order their stages must run.
  world.addSystem<Assets>();  // resource folders and the launch flag; no frame stage
  world.addSystem<AppServices>(!config.headless);  // web pages (never headless) and quitting
  world.addSystem<PhysicsWorld>();  // Bullet, wheels and trigger events in the fixed steps
  world.addSystem<CanvasSystem>();  // layout and pointer routing at frame start, canvas lists
  world.addSystem<AnimationSystem>();  // after the late updates
  world.addSystem<AudioSystem>(makeSoundBackend(!config.headless));  // after the animations
  world.addSystem<ParticleSystem>();  // effects' pools, aged after the late updates
  // House adverts: loading and running in real time at frame start, drawn by the game.
  world.addSystem<LocalAdvertService>(config.adverts);
  addRenderer(world, config);  // the 3-D world, the canvas, the labels; present
}

}  // namespace sb
