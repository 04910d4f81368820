/*
 * Builds the viewer scene in one pass: fog and ambient light, then the world, then a controller
 * and the canvas whose widgets are wired to it. The chirp and both animation clips are computed
 * here rather than loaded. The button's handlers call the controller, which in turn moves the car
 * and changes the counter and the button's face. The controller is made before the widgets, so its
 * references to them are filled in as each one appears.
 */
#include "content/demo/DemoScene.h"

#include <cmath>
#include <memory>

#include "content/demo/DemoController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Text.h"

namespace content::demo {
namespace {

using sb::Vec2;
using sb::Vec3;
using sb::Vec4;

std::shared_ptr<const sb::AudioClip> chirpClip() {
  auto clip = std::make_shared<sb::AudioClip>();
  clip->name = "chirp";
  const int count = clip->sampleRate / 4;
  double phase = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    // Adding up small phase steps keeps the wave unbroken while the pitch climbs from 600 towards
    // 1500 Hz; at t = 0.5 the step is that of 1050 Hz. A sine taken straight from frequency times
    // time would sweep too far.
    phase += 2.0 * 3.14159265358979 * (600.0 + 900.0 * t) / clip->sampleRate;
    // Half a sine, zero at the start and close to zero at the end, so the chirp begins and stops
    // without a click.
    const double envelope = std::sin(3.14159265358979 * t);
    clip->samples.push_back(static_cast<std::int16_t>(12000.0 * envelope * std::sin(phase)));
  }
  return clip;
}

std::shared_ptr<const sb::AnimationClip> hopClip() {
  auto clip = std::make_shared<sb::AnimationClip>();
  clip->name = "Hop";
  auto& up = clip->track("", sb::AnimatedProperty::LocalPosition);
  // These keys are whole positions, not offsets: the first and last repeat the place buildWorld
  // gives the car. If the car is moved there, these must change too, or it jumps when the hop
  // starts.
  up.keys = {{0.0f, sb::key(Vec3(0, 0.5f, 6))},
             {0.3f, sb::key(Vec3(0, 2.0f, 6))},
             {0.6f, sb::key(Vec3(0, 0.5f, 6))}};
  auto& turn = clip->track("", sb::AnimatedProperty::LocalRotation);
  // The turn does not come back: it ends at 20 degrees, and another hop starts from -20 again.
  turn.keys = {{0.0f, sb::key(sb::eulerDegrees(0, -20, 0))},
               {0.6f, sb::key(sb::eulerDegrees(0, 20, 0))}};
  return clip;
}

std::shared_ptr<const sb::AnimationClip> pulseClip() {
  auto clip = std::make_shared<sb::AnimationClip>();
  clip->name = "Pulse";
  clip->loop = true;
  auto& alpha = clip->track("", sb::AnimatedProperty::WidgetAlpha);
  // The first and last keys match, so the loop restarts every 1.5 seconds without a jump.
  alpha.keys = {{0.0f, sb::key(1.0f)}, {0.75f, sb::key(0.35f)}, {1.5f, sb::key(1.0f)}};
  return clip;
}

sb::GameObject& solid(sb::World& world, const char* name, std::shared_ptr<const sb::Mesh> mesh,
                      Vec4 color, Vec3 at, sb::GameObject* parent = nullptr) {
  sb::GameObject& o = world.createObject(name, parent);
  o.transform().setLocalPosition(at);
  o.addComponent<sb::MeshRenderer>(std::move(mesh), color);
  return o;
}

void buildWorld(sb::World& world, sb::GameObject*& carOut) {
  sb::GameObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({-3.5f, 4.5f, -4.0f});
  camera.transform().setRotation(sb::eulerDegrees(18.0f, 22.0f, 0.0f));
  camera.addComponent<sb::Camera>().fieldOfView = 55.0f;

  sb::GameObject& sun = world.createObject("Sun");
  sun.transform().setRotation(sb::eulerDegrees(50.0f, -40.0f, 0.0f));
  sun.addComponent<sb::Light>().intensity = 1.0f;

  // The road: a straight run, a banked right turn, a loop in the distance and a ramp.
  static const auto straight = sb::boxMesh({6.0f, 0.4f, 8.0f});
  // Static, like the other meshes here, so building the scene again reuses them.
  static const auto ground = sb::boxMesh({400.0f, 0.2f, 400.0f});
  static const auto turn = sb::ribbonMesh(sb::turnFrames(14.0f, 90.0f, 14.0f, 18), 6.0f, 0.4f);
  static const auto loop = sb::ribbonMesh(sb::loopFrames(9.0f, 7.0f, 48), 6.0f, 0.4f);
  static const auto ramp = sb::rampMesh(6.0f, 6.0f, 1.6f);
  solid(world, "Ground", ground, {0.35f, 0.6f, 0.3f, 1.0f}, {0.0f, -0.5f, 0.0f});
  // Four pieces 8 long, centred at z = 0, 8, 16 and 24, reach from -4 to 28, where the turn
  // begins.
  for (int i = 0; i < 4; ++i)
    solid(world, "Straight", straight, {0.32f, 0.32f, 0.36f, 1.0f}, {0.0f, 0.0f, 8.0f * i});
  solid(world, "Turn", turn, {0.38f, 0.36f, 0.4f, 1.0f}, {0.0f, 0.2f, 28.0f});
  solid(world, "Loop", loop, {0.85f, 0.4f, 0.2f, 1.0f}, {20.0f, 0.2f, 70.0f});
  solid(world, "Ramp", ramp, {0.9f, 0.85f, 0.2f, 1.0f}, {-9.0f, -0.4f, 14.0f});
  static const auto pillar = sb::cylinderMesh(0.6f, 8.0f, 10);
  // The integer division gives each pair one z: i = 0 and 1 stand at x = -9 and 9 with z = 10, and
  // the last pair at z = 90.
  for (int i = 0; i < 12; ++i)
    solid(world, "Pillar", pillar, {0.9f, 0.9f, 0.95f, 1.0f},
          {(i % 2 ? 9.0f : -9.0f), 3.5f, 10.0f + 16.0f * static_cast<float>(i / 2)});

  // The car: a body, a cabin and four wheels, as copies of one template would be.
  static const auto body = sb::boxMesh({1.8f, 0.6f, 3.8f});
  static const auto cabin = sb::boxMesh({1.5f, 0.55f, 1.8f});
  static const auto wheel = sb::cylinderMesh(0.38f, 0.3f, 10);
  sb::GameObject& car = world.createObject("Car");
  // The wheels' centres lie 0.1 above this and their radius is 0.38, so they reach down to y =
  // 0.22, just over the road's top at 0.2.
  car.transform().setLocalPosition({0.0f, 0.5f, 6.0f});
  car.transform().setLocalRotation(sb::eulerDegrees(0, -20, 0));
  solid(world, "Body", body, {0.85f, 0.1f, 0.12f, 1.0f}, {0.0f, 0.35f, 0.0f}, &car);
  solid(world, "Cabin", cabin, {0.2f, 0.2f, 0.3f, 1.0f}, {0.0f, 0.9f, -0.3f}, &car);
  for (int i = 0; i < 4; ++i) {
    sb::GameObject& w = solid(world, "Wheel", wheel, {0.08f, 0.08f, 0.08f, 1.0f},
                              {i % 2 ? 0.95f : -0.95f, 0.1f, i < 2 ? 1.25f : -1.25f}, &car);
    w.transform().setLocalRotation(sb::eulerDegrees(0, 0, 90));
  }
  auto& animator = car.addComponent<sb::Animator>();
  animator.addState("Hop", hopClip());
  carOut = &car;
}

}  // namespace

void buildDemoScene(sb::World& world) {
  if (auto* renderer = world.system<sb::Renderer>()) {
    renderer->settings.ambientColor = {0.38f, 0.4f, 0.48f};
    renderer->settings.fog = true;
    renderer->settings.fogColor = {0.62f, 0.74f, 0.88f};
    renderer->settings.fogStart = 25.0f;
    renderer->settings.fogEnd = 110.0f;
  }
  sb::GameObject* car = nullptr;
  buildWorld(world, car);

  auto& control = world.createObject("Demo").addComponent<DemoController>();
  // Must follow buildWorld, which sets the pointer and adds the Animator.
  control.car = car->getComponent<sb::Animator>();
  control.chirp = chirpClip();
  control.speaker = control.gameObject().addComponent<sb::AudioSource>();

  sb::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<sb::Canvas>();

  sb::GameObject& title = world.createObject("Title", &canvas);
  title.addComponent<sb::RectLayout>(Vec2(0.5f, 0.0f), Vec2(0.0f, 24.0f), Vec2(700.0f, 70.0f));
  auto& titleText = title.addComponent<sb::Text>();
  titleText.text = "Switchback viewer";
  titleText.fontSize = 54.0f;
  titleText.color = {1.0f, 1.0f, 1.0f, 1.0f};
  auto& pulse = title.addComponent<sb::Animator>();
  pulse.addState("Pulse", pulseClip());
  // Named as the default so that it plays unasked, while the car's Hop waits for pressed().
  pulse.defaultState = "Pulse";

  sb::GameObject& button = world.createObject("Button", &canvas);
  button.addComponent<sb::RectLayout>(Vec2(0.5f, 1.0f), Vec2(0.0f, -40.0f), Vec2(320.0f, 96.0f));
  auto& face = button.addComponent<sb::Image>();
  face.color = {0.15f, 0.55f, 0.95f, 1.0f};
  static const auto rounded = sb::roundedRectSprite(320, 96, 30);
  face.sprite = rounded;
  auto& press = button.addComponent<sb::Button>();
  // The handlers hold a Ref and test it on each call, so they do nothing once it no longer leads
  // to a controller.
  sb::Ref<DemoController> self(control);
  press.onPress = [self] {
    if (self) self->pressed();
  };
  press.onRelease = [self] {
    if (self) self->released();
  };
  button.addComponent<sb::KeyBinding>(
      std::initializer_list<sb::Key>{sb::Key::Space, sb::Key::Enter, sb::Key::ControllerA});
  control.buttonFace = face;

  sb::GameObject& label = world.createObject("Label", &button);
  auto& labelText = label.addComponent<sb::Text>();
  labelText.text = "Press me";
  labelText.fontSize = 38.0f;

  sb::GameObject& counter = world.createObject("Counter", &canvas);
  counter.addComponent<sb::RectLayout>(Vec2(0.0f, 1.0f), Vec2(24.0f, -40.0f), Vec2(420.0f, 60.0f));
  auto& counterText = counter.addComponent<sb::Text>();
  // Worded as pressed() would write it for zero; the first press replaces the whole text.
  counterText.text = "Pressed 0 times";
  counterText.fontSize = 34.0f;
  counterText.alignment = sb::Anchor::MiddleLeft;
  counterText.color = {1.0f, 0.95f, 0.4f, 1.0f};
  control.counter = counterText;
}

void registerDemoScene(sb::World& world) { world.registerScene(kDemoScene, buildDemoScene); }

}  // namespace content::demo
