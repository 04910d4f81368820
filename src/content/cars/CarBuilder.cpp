#include <memory>

#include "content/cars/CarBodies.h"
#include "content/cars/Cars.h"
#include "platform/physics/ConvexCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/CarEffects.h"
#include "vehicle/LampGlow.h"
#include "vehicle/MountTable.h"
#include "vehicle/SimpleCarController.h"
#include "vehicle/SkidMarks.h"

namespace content {

namespace {

// The wheel group sits at the car's origin; every mount hangs this far below it.
constexpr float kMountHeight = -0.35f;
constexpr float kWheelRadius = 0.3f;
constexpr float kTravel = 0.3f;
constexpr float kOverhang = 0.65f;
constexpr float kChassisHeight = 0.45f;

struct Proportions {
  float rearZ, frontZ, midZ, length, width;
};

BodySize bodySize(const Proportions& p) { return {p.width, p.rearZ - p.midZ, p.frontZ - p.midZ}; }

Proportions proportions(int index) {
  const WheelMounts& m = kWheelMounts.at(static_cast<std::size_t>(index));
  Proportions p;
  p.rearZ = 0.5f * (m.backRightZ + m.backLeftZ);
  p.frontZ = 0.5f * (m.frontLeftZ + m.frontRightZ);
  p.midZ = 0.5f * (p.rearZ + p.frontZ);
  p.length = p.frontZ - p.rearZ + 2.0f * kOverhang;
  p.width = m.rightX - m.leftX + 0.3f;
  return p;
}

// The chassis, in the Body object's frame: deepest at the middle, its floor rising towards the
// axles and more towards both ends, so that the body clears the road on tight loops and ramp
// lips while the wheels carry it.
std::vector<sb::Vec3> chassisHull(const Proportions& p) {
  const float w = p.width * 0.5f;
  const float top = kChassisHeight * 0.5f;
  const float floor = -kChassisHeight * 0.5f;
  const float rear = -p.length * 0.5f;
  const float front = p.length * 0.5f;
  std::vector<sb::Vec3> points;
  for (float x : {-w, w}) {
    points.insert(points.end(), {{x, top, rear},
                                 {x, top, front},
                                 {x, floor, 0.0f},
                                 {x, floor + 0.25f, p.rearZ - p.midZ},
                                 {x, floor + 0.25f, p.frontZ - p.midZ},
                                 {x, floor + 0.4f, rear},
                                 {x, floor + 0.4f, front}});
  }
  return points;
}

const std::shared_ptr<const sb::Mesh>& lampMesh() {
  // One unit across, scaled to each car's lamp.
  static const auto mesh = sb::MeshBuilder().box(sb::Vec3(0.0f), sb::Vec3(1.0f), 0.15f).build();
  return mesh;
}

// Brighter than white, so that the lamps still read as lit under the night's dim light.
const sb::Vec4 kHeadlampGlow{6.0f, 5.8f, 5.0f, 1.0f};

sb::WheelCollider& addWheel(sb::World& world, sb::GameObject& group, const char* name,
                            const sb::Vec3& mount) {
  auto& object = world.createObject(name, &group);
  object.transform().setLocalPosition(mount);
  auto& w = object.addComponent<sb::WheelCollider>();
  w.radius = kWheelRadius;
  w.mass = 20.0f;
  w.suspensionDistance = kTravel;
  w.suspensionSpring = {40000.0f, 4000.0f, 0.5f};
  w.forceAppPointDistance = 0.2f;
  w.forwardFriction = {0.4f, 1.5f, 0.8f, 1.0f, 1.0f};
  // Arcade grip: holds the road's tight turns at the speed cap. The asymptote slip lies beyond
  // the drift grip's extremum slip of 1, so both grips make a well-formed curve.
  w.sidewaysFriction = {0.2f, 2.5f, 1.5f, 1.6f, 1.0f};
  return w;
}

sb::GameObject& addWheelModel(sb::World& world, sb::GameObject& group, const char* name,
                              const sb::Vec3& at, const sb::Vec4& rimColor) {
  auto& wheel = world.createObject(name, &group);
  wheel.transform().setLocalPosition(at);
  auto& tyre = world.createObject("Tyre", &wheel);
  tyre.transform().setLocalRotation(sb::eulerDegrees(0.0f, 0.0f, 90.0f));  // axle across
  tyre.addComponent<sb::MeshRenderer>(tyreShape(kWheelRadius), sb::Vec4(0.1f, 0.1f, 0.11f, 1.0f));
  auto& rim = world.createObject("Rim", &tyre);
  rim.addComponent<sb::MeshRenderer>(rimShape(kWheelRadius), rimColor);
  return wheel;
}

// A part of the body in a colour of its own, in the Body's frame.
void addPart(sb::World& world, sb::GameObject& body, const char* name,
             const std::shared_ptr<const sb::Mesh>& mesh, const sb::Vec4& color) {
  if (!mesh) return;
  world.createObject(name, &body).addComponent<sb::MeshRenderer>(mesh, color);
}

void buildCar(sb::World& world, sb::GameObject& car, int index, bool gallery) {
  const CarDesign& design = carDesign(index);
  const WheelMounts& m = kWheelMounts.at(static_cast<std::size_t>(index));
  const Proportions p = proportions(index);
  const CarBody& look = carBody(index, bodySize(p));
  // From the Body's frame to the car's.
  const sb::Vec3 bodyAt{0.0f, kMountHeight, p.midZ};

  // Child 0: chassis collider and paint.
  auto& body = world.createObject("Body", &car);
  body.transform().setLocalPosition({0.0f, kMountHeight, p.midZ});
  body.addComponent<sb::ConvexCollider>(chassisHull(p));
  body.addComponent<sb::MeshRenderer>(look.paint, design.paint);
  addPart(world, body, "Accent", look.accent, look.accentColor);
  addPart(world, body, "Trim", look.trim, look.trimColor);
  addPart(world, body, "Glass", look.glass, look.glassColor);
  addPart(world, body, "Bright", look.bright, look.brightColor);
  addPart(world, body, "Glow", look.glow, look.glowColor);

  // Child 1: the wheel colliders at this car's row of the mount table.
  auto& colliders = world.createObject("WheelColliders", &car);
  auto& br = addWheel(world, colliders, "BackRight", {m.rightX, kMountHeight, m.backRightZ});
  auto& bl = addWheel(world, colliders, "BackLeft", {m.leftX, kMountHeight, m.backLeftZ});
  auto& fr = addWheel(world, colliders, "FrontRight", {m.rightX, kMountHeight, m.frontRightZ});
  auto& fl = addWheel(world, colliders, "FrontLeft", {m.leftX, kMountHeight, m.frontLeftZ});

  // Child 2: the visible wheels.
  const float hub = kMountHeight - kTravel * 0.5f;
  auto& models = world.createObject("Wheels", &car);
  const sb::Vec4& rims = look.rimColor;
  auto& brT = addWheelModel(world, models, "BackRight", {m.rightX, hub, m.backRightZ}, rims);
  auto& blT = addWheelModel(world, models, "BackLeft", {m.leftX, hub, m.backLeftZ}, rims);
  auto& frT = addWheelModel(world, models, "FrontRight", {m.rightX, hub, m.frontRightZ}, rims);
  auto& flT = addWheelModel(world, models, "FrontLeft", {m.leftX, hub, m.frontLeftZ}, rims);

  // Child 3: headlights, shown by the lighting at night: two glowing lamps over the body's
  // lenses and two beams. A beam shines from above its lamp, so that it lights the road ahead as a
  // patch rather than grazing it, and from in front of the car, so that it never lights the car.
  auto& headlight = world.createObject("Headlight", &car);
  headlight.transform().setLocalPosition({0.0f, kMountHeight, p.frontZ + kOverhang});
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (p.width * 0.5f - 0.25f);
    auto& lamp = world.createObject(side < 0 ? "LeftLamp" : "RightLamp", &headlight);
    const sb::Vec3 lens =
        bodyAt + look.headLamp * sb::Vec3(side, 1.0f, 1.0f) + sb::Vec3(0, 0, 0.01f);
    lamp.transform().setLocalPosition(lens - headlight.transform().localPosition());
    lamp.transform().setLocalScale(look.headLampSize);
    lamp.addComponent<sb::MeshRenderer>(lampMesh(), kHeadlampGlow);
    auto& beam = world.createObject(side < 0 ? "LeftBeam" : "RightBeam", &headlight);
    beam.transform().setLocalPosition({x * 0.8f, 0.9f, 0.15f});
    beam.transform().setLocalRotation(sb::eulerDegrees(18.0f, side * 6.0f, 0.0f));
    auto& light = beam.addComponent<sb::Light>();
    light.type = sb::LightType::Spot;
    light.color = {1.0f, 0.9f, 0.7f};
    light.intensity = 3.0f;
    light.range = 20.0f;
    light.spotAngle = 44.0f;
  }
  headlight.setActive(false);

  // Child 4: brake lights at the rear corners, their lenses on the body's tail lamps.
  auto& brakeLights = world.createObject("BrakeLights", &car);
  auto& glow = car.addComponent<LampGlow>();
  for (float side : {-1.0f, 1.0f}) {
    auto& lamp = world.createObject(side < 0 ? "BrakeLight1" : "BrakeLight2", &brakeLights);
    lamp.transform().setLocalPosition(bodyAt + look.tailLamp * sb::Vec3(side, 1.0f, 1.0f));
    // A short red glow on the road behind, too faint to see by day at the designed intensity;
    // a spot light, so that it never takes the sun's place.
    lamp.transform().setLocalRotation(sb::eulerDegrees(35.0f, 180.0f, 0.0f));
    auto& light = lamp.addComponent<sb::Light>();
    light.type = sb::LightType::Spot;
    light.intensity = 1.0f;
    light.color = {0.25f, 0.02f, 0.01f};
    light.range = 3.0f;
    light.spotAngle = 110.0f;
    auto& lens = world.createObject("Lens", &lamp);
    lens.transform().setLocalRotation(glm::inverse(sb::eulerDegrees(35.0f, 180.0f, 0.0f)));
    lens.transform().setLocalScale(look.tailLampSize);
    (side < 0 ? glow.left : glow.right) =
        &lens.addComponent<sb::MeshRenderer>(lampMesh(), LampGlow::kUnlit);
  }

  auto& rb = car.addComponent<sb::RigidBody>();
  rb.setMass(design.mass);
  rb.setCenterOfMass({0.0f, -0.55f, p.midZ});
  rb.setAngularDrag(0.05f);
  rb.setKinematic(gallery);

  // The driver sits on the left: a right turn raises the front left mount.
  auto& controller = car.addComponent<SimpleCarController>();
  controller.motorForce = design.motorForce;
  controller.isGallery = gallery;
  controller.frontDriverW = fl;
  controller.frontPassengerW = fr;
  controller.rearDriverW = bl;
  controller.rearPassengerW = br;
  controller.frontDriverT = flT;
  controller.frontPassengerT = frT;
  controller.rearDriverT = blT;
  controller.rearPassengerT = brT;
  car.addComponent<SkidMarks>();
  car.addComponent<CarEffects>();
}

}  // namespace

sb::Template carTemplate(int index, bool gallery) {
  sb::Template t;
  t.name = carDesign(index).name;
  t.build = [index, gallery](sb::World& world, sb::GameObject& root) {
    buildCar(world, root, index, gallery);
  };
  return t;
}

std::vector<sb::GameObject*> buildCars(sb::World& world, sb::GameObject& parent) {
  std::vector<sb::GameObject*> cars;
  for (int i = 0; i < kCarCount; ++i) {
    sb::Template hidden = carTemplate(i);
    hidden.build = [inner = hidden.build](sb::World& w, sb::GameObject& root) {
      inner(w, root);
      root.setActive(false);  // before creation, so nothing of a hidden car runs
    };
    cars.push_back(&world.instantiate(hidden, parent.transform().position(),
                                      parent.transform().rotation(), &parent));
  }
  return cars;
}

void startBuildingCarBodies() {
  std::array<BodySize, kCarCount> sizes{};
  for (int i = 0; i < kCarCount; ++i) sizes[static_cast<std::size_t>(i)] = bodySize(proportions(i));
  buildCarBodiesAhead(sizes);
}

}  // namespace content
