#include "content/cars/CarBodies.h"

#include <array>
#include <cstdint>
#include <future>
#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/Cars.h"
#include "platform/render/MeshBuilder.h"

namespace content {
namespace {

using sb::MeshBuilder;
using sb::Vec2;
using sb::Vec3;
using sb::Vec4;

// Heights in the Body frame: the wheels' hubs ride at -0.15 and the road is 0.3 below them.
constexpr float kHubY = -0.15f;
constexpr float kLow = -0.31f;      // the bottom of the bumpers and skirts
constexpr float kArchTop = -0.02f;  // the wheels' top quarter hides in their arches
constexpr float kArchHalf = 0.37f;  // half an arch's length, a little more than a tyre

enum class Family : std::uint8_t {
  Hatch,
  Coupe,
  Muscle,
  Pickup,
  Van,
  Sports,
  Super,
  Rally,
  Classic
};

// A family fixes the proportions.
struct Shape {
  float frontOverhang, rearOverhang;
  float belt;                    // top of the lower body
  float noseSlope, tailSlope;    // how far the lower body's top is set back at each end
  float cabinFront, cabinRear;   // the cabin's floor, as a share of the length from the back
  float cabinHeight, roofInset;  // the roof is shorter than the cabin's floor by this, each end
  float roofLean;                // the roof's shift towards the back
};

Shape shapeOf(Family f) {
  switch (f) {
    case Family::Hatch:
      return {0.55f, 0.45f, 0.24f, 0.18f, 0.04f, 0.08f, 0.72f, 0.42f, 0.16f, -0.06f};
    case Family::Coupe:
      return {0.65f, 0.6f, 0.2f, 0.28f, 0.12f, 0.26f, 0.68f, 0.34f, 0.22f, -0.1f};
    case Family::Muscle:
      return {0.75f, 0.6f, 0.24f, 0.12f, 0.06f, 0.22f, 0.6f, 0.33f, 0.18f, -0.12f};
    case Family::Pickup:
      return {0.65f, 0.7f, 0.3f, 0.16f, 0.0f, 0.5f, 0.8f, 0.42f, 0.1f, -0.02f};
    case Family::Van:
      return {0.45f, 0.4f, 0.3f, 0.22f, 0.0f, 0.04f, 0.84f, 0.5f, 0.12f, 0.08f};
    case Family::Sports:
      return {0.7f, 0.6f, 0.16f, 0.34f, 0.14f, 0.26f, 0.66f, 0.3f, 0.24f, -0.14f};
    case Family::Super:
      return {0.75f, 0.65f, 0.12f, 0.44f, 0.1f, 0.28f, 0.64f, 0.27f, 0.26f, -0.18f};
    case Family::Rally:
      return {0.6f, 0.5f, 0.24f, 0.18f, 0.06f, 0.14f, 0.72f, 0.4f, 0.14f, -0.06f};
    case Family::Classic:
      return {0.7f, 0.65f, 0.24f, 0.1f, 0.1f, 0.3f, 0.66f, 0.38f, 0.12f, 0.0f};
  }
  return {};
}

// What a car adds to its family's shape.
enum Detail : std::uint16_t {
  Spoiler = 1,
  Wing = 2,     // a tall wing on posts
  Scoop = 4,    // on the bonnet
  Stripes = 8,  // two racing stripes over the body
  RoofRack = 16,
  RoofLamps = 32,
  Flares = 64,  // wide arches in the accent colour
  Underglow = 128,
  Chrome = 256,  // bright bumpers and rims
  SideStripe = 512,
  Splitter = 1024,
};

struct Look {
  Family family;
  Vec4 accent;
  std::uint16_t details;
};

// Gallery order: the first five common, then rare, epic and legendary by fives (the last six).
// Rarer cars carry more detail and, at the top, a glow.
const std::array<Look, kCarCount> kLooks = {{
    {Family::Hatch, {0.25f, 0.55f, 0.85f, 1}, 0},                                      // Pebble
    {Family::Rally, {0.12f, 0.12f, 0.14f, 1}, RoofLamps | Flares | SideStripe},        // Sidewinder
    {Family::Hatch, {0.95f, 0.95f, 0.95f, 1}, Spoiler | Stripes},                      // Kestrel
    {Family::Pickup, {0.85f, 0.85f, 0.8f, 1}, RoofRack},                               // Bramble
    {Family::Van, {0.95f, 0.95f, 0.92f, 1}, RoofRack | SideStripe},                    // Tinker
    {Family::Coupe, {0.95f, 0.8f, 0.3f, 1}, Spoiler | SideStripe},                     // Quill
    {Family::Classic, {0.95f, 0.92f, 0.85f, 1}, Chrome},                               // Marten
    {Family::Rally, {1.0f, 0.82f, 0.24f, 1}, RoofLamps | Flares | Spoiler | Stripes},  // Tailspin
    {Family::Coupe, {0.2f, 0.2f, 0.24f, 1}, Spoiler | Stripes | Splitter},             // Solano
    {Family::Muscle, {0.95f, 0.55f, 0.15f, 1}, Scoop | Stripes},                       // Vireo
    {Family::Sports, {0.95f, 0.95f, 0.95f, 1}, Wing | SideStripe | Splitter},          // Halcyon
    {Family::Sports, {0.15f, 0.5f, 0.95f, 1}, Spoiler | Stripes | Splitter},           // Slipstream
    {Family::Muscle, {0.85f, 0.15f, 0.15f, 1}, Scoop | Stripes | Spoiler | Chrome},    // Corvid
    {Family::Sports, {0.12f, 0.12f, 0.14f, 1}, Wing | Flares | Splitter},              // Ember
    {Family::Classic, {0.95f, 0.95f, 0.98f, 1}, Chrome | SideStripe},                  // Glacier
    {Family::Classic, {0.12f, 0.1f, 0.1f, 1}, Chrome | Stripes | Underglow},           // Sovereign
    {Family::Super, {0.1f, 0.1f, 0.12f, 1}, Wing | Splitter | Underglow},              // Harrier
    {Family::Super, {0.24f, 0.88f, 1.0f, 1}, Spoiler | Stripes | Splitter | Underglow},  // Nimbus
    {Family::Super, {0.55f, 0.36f, 0.97f, 1}, Wing | Flares | Splitter | Underglow},     // Vesper
    {Family::Super, {0.95f, 0.95f, 0.95f, 1}, Wing | Stripes | Splitter | Underglow},    // Zenith
    {Family::Super,
     {0.12f, 0.1f, 0.08f, 1},
     Wing | Flares | Stripes | Chrome | Splitter | Underglow},  // Aurum
}};

CarBody build(int index, float width, float zr, float zf) {
  const Look& look = kLooks.at(static_cast<std::size_t>(index));
  const Shape s = shapeOf(look.family);
  const auto has = [&](Detail d) { return (look.details & d) != 0; };
  const float w = width, hw = width * 0.5f;
  const float back = zr - s.rearOverhang, front = zf + s.frontOverhang;
  const float length = front - back;
  const float mid = 0.5f * (front + back);

  MeshBuilder paint, accent, trim, glass, bright, glow;
  // The lower body, set back at the top at each end; the wheels sit in notches cut below it by
  // the skirts and the bumpers' ends.
  const float bodyHeight = s.belt - kArchTop;
  paint.taper({0.0f, kArchTop + bodyHeight * 0.5f, mid}, {w, length},
              {w - 0.06f, length - s.noseSlope - s.tailSlope}, bodyHeight,
              0.5f * (s.tailSlope - s.noseSlope));
  // The body's top edge, bevelled: a thin lip along each side.
  paint.box({0.0f, kArchTop + 0.03f, mid}, {w + 0.02f, 0.08f, length - 0.04f});
  const float skirtTop = kArchTop + 0.02f;
  paint.box({0.0f, 0.5f * (kLow + 0.04f + skirtTop), 0.5f * (zr + zf)},
            {w - 0.04f, skirtTop - kLow - 0.04f, zf - zr - 2.0f * kArchHalf});
  paint.box({0.0f, 0.5f * (kLow + 0.05f + skirtTop), 0.5f * (zf + kArchHalf + front)},
            {w - 0.02f, skirtTop - kLow - 0.05f, front - zf - kArchHalf});
  paint.box({0.0f, 0.5f * (kLow + 0.05f + skirtTop), 0.5f * (back + zr - kArchHalf)},
            {w - 0.02f, skirtTop - kLow - 0.05f, zr - kArchHalf - back});
  // Bumpers and a grille.
  MeshBuilder& bumpers = has(Chrome) ? bright : trim;
  const float bumper = has(Chrome) ? 0.09f : 0.15f;
  bumpers.box({0.0f, kLow + 0.1f, front - 0.02f}, {w + 0.03f, bumper, 0.1f});
  bumpers.box({0.0f, kLow + 0.1f, back + 0.02f}, {w + 0.03f, bumper, 0.1f});
  trim.box({0.0f, kArchTop + 0.05f, front - 0.005f}, {w * 0.42f, 0.09f, 0.04f}, 0.01f);
  // Arch rims over each wheel: a dark lip, or wide flares in the accent colour.
  MeshBuilder& arches = has(Flares) ? accent : trim;
  const float flare = has(Flares) ? 0.05f : 0.015f;
  arches.mirrorX(true);
  for (float z : {zr, zf}) {
    arches.box({hw - 0.05f + flare * 0.5f, kArchTop + 0.02f, z},
               {0.12f + flare, 0.07f, 2.0f * kArchHalf + 0.1f});
    arches.box({hw - 0.05f + flare * 0.5f, kHubY + 0.03f, z + kArchHalf + 0.02f},
               {0.12f + flare, 0.26f, 0.07f});
    arches.box({hw - 0.05f + flare * 0.5f, kHubY + 0.03f, z - kArchHalf - 0.02f},
               {0.12f + flare, 0.26f, 0.07f});
  }
  arches.mirrorX(false);

  // The cabin: dark glass on the belt, raked screens, a painted roof.
  const float c0 = back + length * s.cabinFront, c1 = back + length * s.cabinRear;
  const float cabinLength = c1 - c0;
  const float roofLength = cabinLength - 2.0f * s.roofInset;
  const float cabinWidth = w - 0.12f, roofWidth = w - 0.32f;
  glass.taper({0.0f, s.belt + s.cabinHeight * 0.5f, 0.5f * (c0 + c1)}, {cabinWidth, cabinLength},
              {roofWidth, roofLength}, s.cabinHeight, s.roofLean);
  const float roofY = s.belt + s.cabinHeight;
  const Vec3 roofAt{0.0f, roofY + 0.02f, 0.5f * (c0 + c1) + s.roofLean};
  MeshBuilder& roof = (index % 2 == 1 || look.family == Family::Van) ? accent : paint;
  roof.box(roofAt, {roofWidth + 0.04f, 0.06f, roofLength + 0.04f});
  // Pillars between the screens and the side windows, so the glass reads as windows.
  paint.mirrorX(true);
  paint.taper({hw - 0.08f, s.belt + s.cabinHeight * 0.5f,
               c1 - 0.02f - s.roofInset * 0.5f + s.roofLean * 0.5f},
              {0.05f, 0.06f}, {0.05f, 0.06f}, s.cabinHeight, -s.roofInset * 0.9f + s.roofLean);
  paint.mirrorX(false);

  if (look.family == Family::Pickup) {
    // An open bed behind the cabin.
    const float bedFront = c0 - 0.04f;
    trim.box({0.0f, s.belt + 0.005f, 0.5f * (back + bedFront)},
             {w - 0.16f, 0.02f, bedFront - back - 0.1f}, 0.0f);
    paint.mirrorX(true);
    paint.box({hw - 0.04f, s.belt + 0.1f, 0.5f * (back + bedFront)},
              {0.08f, 0.2f, bedFront - back});
    paint.mirrorX(false);
    paint.box({0.0f, s.belt + 0.1f, back + 0.04f}, {w, 0.2f, 0.08f});
  }

  // Lamps: head lamps where the nose meets the front, tail lamps on the back.
  CarBody body;
  const float lampY = kArchTop + 0.7f * bodyHeight * 0.5f;
  const float noseAt = front - s.noseSlope * (lampY - kArchTop) / bodyHeight;
  body.headLamp = {hw - 0.2f, lampY, noseAt + 0.005f};
  body.tailLamp = {hw - 0.17f, kArchTop + 0.6f * bodyHeight, back + s.tailSlope * 0.6f - 0.005f};
  if (look.family == Family::Van || look.family == Family::Pickup)
    body.tailLampSize = {0.1f, 0.22f, 0.05f};
  if (look.family == Family::Super || look.family == Family::Sports)
    body.headLampSize = {0.3f, 0.06f, 0.05f};
  // The lamps' housings, dark round the bright.
  trim.mirrorX(true);
  trim.box(body.headLamp - Vec3(0, 0, 0.012f), body.headLampSize + Vec3(0.04f, 0.04f, 0.0f), 0.01f);
  trim.box(body.tailLamp + Vec3(0, 0, 0.012f), body.tailLampSize + Vec3(0.04f, 0.04f, 0.0f), 0.01f);
  trim.mirrorX(false);
  // Unlit lenses: the night's glowing lamps sit just in front of them.
  bright.mirrorX(true);
  bright.box(body.headLamp, body.headLampSize, 0.01f);
  bright.mirrorX(false);

  // The car's own details.
  const float bonnetMid = 0.5f * (front - s.noseSlope + c1);
  if (has(Stripes)) {
    accent.mirrorX(true);
    accent.taper({0.1f, s.belt + 0.006f, mid + 0.5f * (s.tailSlope - s.noseSlope) * 0.5f},
                 {0.1f, length - s.noseSlope - s.tailSlope - 0.04f},
                 {0.1f, length - s.noseSlope - s.tailSlope - 0.04f}, 0.012f);
    accent.taper({0.1f, roofY + 0.056f, roofAt.z}, {0.1f, roofLength}, {0.1f, roofLength}, 0.012f);
    accent.mirrorX(false);
  }
  if (has(SideStripe)) {
    accent.mirrorX(true);
    accent.box({hw + 0.003f, kArchTop + 0.45f * bodyHeight, 0.5f * (zr + zf)},
               {0.012f, 0.05f, zf - zr - 2.0f * kArchHalf + 0.5f}, 0.0f);
    accent.mirrorX(false);
  }
  if (has(Scoop))
    trim.taper({0.0f, s.belt + 0.05f, bonnetMid}, {0.42f, 0.5f}, {0.34f, 0.3f}, 0.1f, 0.08f);
  if (has(Spoiler))
    accent.taper({0.0f, s.belt + 0.05f, back + s.tailSlope + 0.08f}, {w - 0.12f, 0.16f},
                 {w - 0.1f, 0.2f}, 0.1f, -0.04f);
  if (has(Wing)) {
    trim.mirrorX(true);
    trim.box({hw - 0.3f, s.belt + 0.14f, back + s.tailSlope + 0.12f}, {0.05f, 0.28f, 0.08f}, 0.01f);
    trim.mirrorX(false);
    accent.box({0.0f, s.belt + 0.3f, back + s.tailSlope + 0.1f}, {w - 0.02f, 0.05f, 0.3f});
    accent.mirrorX(true);
    accent.box({hw - 0.01f, s.belt + 0.26f, back + s.tailSlope + 0.1f}, {0.03f, 0.16f, 0.34f},
               0.005f);
    accent.mirrorX(false);
  }
  if (has(Splitter))
    trim.box({0.0f, kLow - 0.005f, front + 0.02f}, {w + 0.06f, 0.03f, 0.22f}, 0.005f);
  if (has(RoofRack)) {
    trim.mirrorX(true);
    trim.box({roofWidth * 0.5f - 0.03f, roofY + 0.1f, roofAt.z}, {0.04f, 0.04f, roofLength * 0.9f},
             0.005f);
    trim.mirrorX(false);
    for (float t : {-0.3f, 0.0f, 0.3f})
      trim.box({0.0f, roofY + 0.1f, roofAt.z + t * roofLength}, {roofWidth, 0.03f, 0.04f}, 0.005f);
  }
  if (has(RoofLamps)) {
    trim.box({0.0f, roofY + 0.09f, roofAt.z + roofLength * 0.38f}, {roofWidth * 0.9f, 0.08f, 0.08f},
             0.01f);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
      bright.cylinder({x * roofWidth * 1.2f, roofY + 0.09f, roofAt.z + roofLength * 0.38f + 0.045f},
                      {0, 0, 1}, 0.045f, 0.02f, 10);
  }
  if (has(Underglow)) {
    glow.mirrorX(true);
    glow.box({hw - 0.12f, kLow - 0.01f, 0.5f * (zr + zf)},
             {0.05f, 0.02f, zf - zr - 2.0f * kArchHalf}, 0.0f);
    glow.mirrorX(false);
    body.glowColor = look.accent.r + look.accent.g + look.accent.b < 0.6f
                         ? Vec4(0.5f, 2.0f, 2.6f, 1.0f)
                         : Vec4(Vec3(look.accent) * 2.4f, 1.0f);
  }
  // The mirrors.
  trim.mirrorX(true);
  trim.box({hw + 0.04f, s.belt + 0.08f, c1 - 0.12f}, {0.1f, 0.07f, 0.05f}, 0.01f);
  trim.mirrorX(false);

  body.paint = paint.build();
  body.accent = accent.empty() ? nullptr : accent.build();
  body.trim = trim.build();
  body.glass = glass.build();
  body.bright = bright.empty() ? nullptr : bright.build();
  body.glow = glow.empty() ? nullptr : glow.build();
  body.accentColor = look.accent;
  body.rimColor = index == 20   ? Vec4(1.0f, 0.79f, 0.24f, 1)
                  : has(Chrome) ? Vec4(0.86f, 0.87f, 0.9f, 1)
                  : index >= 10 ? Vec4(0.2f, 0.2f, 0.22f, 1)
                                : Vec4(0.72f, 0.73f, 0.76f, 1);
  return body;
}

std::array<CarBody, kCarCount>& bodies() {
  static std::array<CarBody, kCarCount> made;
  return made;
}

// Touched by the thread that started it only; the builder thread touches the bodies alone.
std::future<void>& buildingAhead() {
  static std::future<void> building;
  return building;
}

}  // namespace

const CarBody& carBody(int index, const BodySize& size) {
  // Once the thread is done every body it built is in place.
  if (buildingAhead().valid()) buildingAhead().get();
  CarBody& b = bodies().at(static_cast<std::size_t>(index));
  if (!b.paint) b = build(index, size.width, size.rearAxleZ, size.frontAxleZ);
  return b;
}

void buildCarBodiesAhead(const std::array<BodySize, kCarCount>& sizes) {
  if (buildingAhead().valid()) return;
  buildingAhead() = std::async(std::launch::async, [sizes] {
    for (int i = 0; i < kCarCount; ++i) {
      CarBody& b = bodies()[static_cast<std::size_t>(i)];
      if (!b.paint) b = build(i, sizes[i].width, sizes[i].rearAxleZ, sizes[i].frontAxleZ);
    }
  });
}

const std::shared_ptr<const sb::Mesh>& tyreShape(float radius) {
  // Rounded shoulders; smooth round the tread.
  static const auto mesh =
      MeshBuilder().cylinder(Vec3(0.0f), {0, 1, 0}, radius, 0.22f, 18, 0.04f).build(40.0f);
  return mesh;
}

const std::shared_ptr<const sb::Mesh>& rimShape(float radius) {
  // Five spokes and a hub standing a little proud of the tyre on both faces, inside a lip.
  static const auto mesh = [radius] {
    MeshBuilder b;
    b.cylinder(Vec3(0.0f), {0, 1, 0}, radius * 0.2f, 0.25f, 8, 0.01f);
    const sb::Mesh spoke =
        *MeshBuilder()
             .box({radius * 0.36f, 0.0f, 0.0f}, {radius * 0.5f, 0.24f, 0.06f}, 0.0f)
             .build();
    const sb::Mesh lip =
        *MeshBuilder()
             .box({radius * 0.64f, 0.0f, 0.0f}, {radius * 0.1f, 0.236f, radius * 0.42f}, 0.0f)
             .build();
    for (int i = 0; i < 10; ++i) {
      const float a = glm::radians(36.0f * static_cast<float>(i));
      const sb::Mat4 turn = glm::rotate(sb::Mat4(1.0f), a, Vec3(0, 1, 0));
      if (i % 2 == 0) b.add(spoke, turn);
      b.add(lip, turn);
    }
    return b.build(0.0f);
  }();
  return mesh;
}

}  // namespace content
