#include "content/LightingScene.h"

#include <memory>
#include <vector>

#include "lighting/LightSettings.h"
#include "lighting/SetDay.h"
#include "platform/animation/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

namespace content {
namespace {

using sb::Vec3;

// One pose of the sky and the light that shines on the road.
struct Sky {
  Vec3 horizon;      // the sky at the horizon, and the fog that the road fades into
  Vec3 zenith;       // the sky overhead
  Vec3 lightAngles;  // Euler degrees of the light's object
  Vec3 lightColor;
  float lightIntensity;
};

// The sun high on the left of the road ahead, so that shadows fall beside the car where the
// camera sees them, under a deep blue sky paling to the horizon.
const Sky kDay{
    {0.80f, 0.92f, 0.98f}, {0.31f, 0.64f, 0.88f}, {50.0f, 75.0f, 0.0f}, {1.0f, 0.96f, 0.88f}, 1.0f};
// The sun low and orange under a violet sky: halfway through a change.
const Sky kDusk{{0.94f, 0.54f, 0.36f},
                {0.23f, 0.25f, 0.56f},
                {22.0f, 100.0f, 0.0f},
                {1.0f, 0.69f, 0.44f},
                0.8f};
const Sky kDawn{{0.96f, 0.66f, 0.54f},
                {0.35f, 0.44f, 0.72f},
                {22.0f, 140.0f, 0.0f},
                {1.0f, 0.76f, 0.55f},
                0.8f};
// A dark blue sky with stars, its horizon lighter than the unlit road so that the road ahead
// still shows against it, and a dim cold moon high over the other shoulder.
const Sky kNight{{0.145f, 0.19f, 0.35f},
                 {0.043f, 0.063f, 0.15f},
                 {62.0f, 215.0f, 0.0f},
                 {0.62f, 0.71f, 1.0f},
                 0.45f};

constexpr float kNightFall = 9.0f;  // as long as the ambient's first fade to night
constexpr float kDaybreak = 3.0f;   // and to morning

using Clip = std::shared_ptr<const sb::AnimationClip>;

// A change of light: the skies a clip passes through and when. One sky sets its pose at once.
struct Stop {
  float time;
  const Sky* sky;
};
using Stops = std::vector<Stop>;
const Stops kToNight{{0.0f, &kDay}, {kNightFall * 0.5f, &kDusk}, {kNightFall, &kNight}};
const Stops kToDay{{0.0f, &kNight}, {kDaybreak * 0.5f, &kDawn}, {kDaybreak, &kDay}};
const Stops kAtNight{{0.0f, &kNight}};

// Each track is keyed before the next one is added: adding a track may move the others.
Clip lightClip(const char* name, const Stops& stops) {
  auto c = std::make_shared<sb::AnimationClip>();
  c->name = name;
  auto& turn = c->track("", sb::AnimatedProperty::LocalRotation);
  for (const Stop& s : stops) {
    const Vec3& a = s.sky->lightAngles;
    turn.keys.push_back({s.time, sb::key(sb::eulerDegrees(a.x, a.y, a.z))});
  }
  auto& tint = c->track("", sb::AnimatedProperty::LightColor);
  for (const Stop& s : stops) tint.keys.push_back({s.time, sb::key(s.sky->lightColor)});
  auto& dim = c->track("", sb::AnimatedProperty::LightIntensity);
  for (const Stop& s : stops) dim.keys.push_back({s.time, sb::key(s.sky->lightIntensity)});
  return c;
}

Clip skyClip(const char* name, const Stops& stops) {
  auto c = std::make_shared<sb::AnimationClip>();
  c->name = name;
  auto& horizon = c->track("", sb::AnimatedProperty::FogColor);
  for (const Stop& s : stops) horizon.keys.push_back({s.time, sb::key(s.sky->horizon)});
  auto& zenith = c->track("", sb::AnimatedProperty::BackgroundColor);
  for (const Stop& s : stops) zenith.keys.push_back({s.time, sb::key(s.sky->zenith)});
  return c;
}

template <class T>
void wire(T& lighting, sb::GameObject* sun, sb::GameObject* camera) {
  lighting.DirectLight = sun;
  lighting.Camera1 = camera;
}

}  // namespace

void lightTheDay(sb::World& world, sb::Light& sun) {
  const Vec3& a = kDay.lightAngles;
  sun.transform().setRotation(sb::eulerDegrees(a.x, a.y, a.z));
  sun.color = kDay.lightColor;
  sun.intensity = kDay.lightIntensity;
  if (auto* renderer = world.system<sb::Renderer>()) {
    renderer->settings.fogColor = kDay.horizon;
    renderer->settings.backgroundColor = kDay.zenith;
  }
}

void buildLighting(sb::World& world) {
  sb::GameObject* sun = world.find("Sun");
  sb::GameObject* camera = world.findWithTag("MainCamera");
  if (sun) {
    auto& states = sun->addComponent<sb::Animator>();
    states.addState("Light", lightClip("Light", kToNight));
    states.addState("inverseLights", lightClip("inverseLights", kToDay));
    states.addState("FastLight", lightClip("FastLight", kAtNight));
  }
  if (camera) {
    // An animator of its own beside the set pieces' one: the sky keeps fading while the camera
    // swings through a loop.
    auto& states = camera->addComponent<sb::Animator>();
    states.addState("Night", skyClip("Night", kToNight));
    states.addState("Morning", skyClip("Morning", kToDay));
    states.addState("FastNight", skyClip("FastNight", kAtNight));
  }
  wire(world.createObject("LightSettings").addComponent<LightSettings>(), sun, camera);
  auto& day = world.createObject("SetDay").addComponent<SetDay>();
  wire(day, sun, camera);
  // The designed ambient by day is the lighting's own day grey: a fade to night starts from it
  // and a fade to morning comes back to it.
  if (auto* renderer = world.system<sb::Renderer>())
    renderer->settings.ambientColor = Vec3(day.Ambient);
}

}  // namespace content
