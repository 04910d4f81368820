#include "content/SetPieceCamera.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/road/RoadLayout.h"
#include "features/CameraDolly.h"
#include "platform/animation/Animator.h"

namespace content {

namespace {

// A look is where the camera stands round the car and what it looks at, relative to the car: the
// eye on a sphere about the car (its bearing from the car, clockwise from +z seen from above, in
// degrees; its height above the car's level in degrees; its distance), the point it looks at,
// and a lean about its line of sight. The follow camera keeps riding with the car through every
// look, so a look moves the camera round the car, never away from it.
struct Look {
  float bearing, elevation, distance;
  sb::Vec3 target;
  float lean = 0.0f;
};

struct Pose {
  float time;
  Look look;
  bool rest = false;  // the camera's rest look, filled in from the scene's camera
};

constexpr float kKeysPerSecond = 30.0f;

Look mix(const Look& a, const Look& b, float t) {
  return {a.bearing + (b.bearing - a.bearing) * t, a.elevation + (b.elevation - a.elevation) * t,
          a.distance + (b.distance - a.distance) * t, glm::mix(a.target, b.target, t),
          a.lean + (b.lean - a.lean) * t};
}

float ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

Look lookAt(const std::vector<Pose>& poses, float t) {
  if (t <= poses.front().time) return poses.front().look;
  for (std::size_t i = 1; i < poses.size(); ++i)
    if (t <= poses[i].time) {
      const Pose &a = poses[i - 1], &b = poses[i];
      return mix(a.look, b.look, ease((t - a.time) / (b.time - a.time)));
    }
  return poses.back().look;
}

sb::Vec3 eyeOf(const Look& l) {
  const float b = glm::radians(l.bearing), e = glm::radians(l.elevation);
  return l.distance * sb::Vec3(std::sin(b) * std::cos(e), std::sin(e), std::cos(b) * std::cos(e));
}

// The camera at rest, as the run scene builds it: the look every set piece starts from and goes
// back to.
struct Rest {
  Look look;
  sb::Vec3 eye;
  sb::Quat rotation;
};

Rest restOf(const sb::GameObject& camera) {
  // The car stands on its start spot 0.8 above the road; the camera's offset is taken from it.
  const sb::Vec3 eye = camera.transform().position() - (road::kCarStart + sb::Vec3(0, 0.8f, 0));
  const sb::Quat rotation = camera.transform().rotation();
  const sb::Vec3 forward = rotation * sb::Vec3(0, 0, 1);
  // Where the line of sight comes down to the car's level.
  const float reach = forward.y < -1e-3f ? -eye.y / forward.y : glm::length(eye);
  const float distance = glm::length(eye);
  Look look{glm::degrees(std::atan2(eye.x, eye.z)), glm::degrees(std::asin(eye.y / distance)),
            distance, eye + forward * reach};
  return {look, eye, rotation};
}

// The shift of the camera from its follow position and its orientation, for one look.
void pose(const Rest& rest, const Look& l, sb::Vec3& shift, sb::Quat& rotation) {
  const sb::Vec3 eye = eyeOf(l);
  shift = eye - rest.eye;
  rotation = glm::normalize(glm::quatLookAtLH(glm::normalize(l.target - eye), sb::Vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(l.lean), sb::Vec3(0, 0, 1)));
}

// Eased from pose to pose, keyed densely enough that the clip's straight blends between keys
// follow the easing and the eye's arc round the car. A clip that starts or ends at rest keys the
// rest exactly there.
std::shared_ptr<const sb::AnimationClip> clip(const char* name, const Rest& rest,
                                              std::vector<Pose> poses) {
  for (Pose& p : poses)
    if (p.rest) p.look = rest.look;
  auto c = std::make_shared<sb::AnimationClip>();
  c->name = name;
  c->length = poses.back().time;
  c->track("Dolly", sb::AnimatedProperty::LocalPosition);
  c->track("Dolly", sb::AnimatedProperty::LocalRotation);
  // Taken once both are in: adding a track moves the ones before it.
  auto& move = c->tracks[0];
  auto& turn = c->tracks[1];
  const int keys = std::max(1, static_cast<int>(std::ceil(c->length * kKeysPerSecond)));
  for (int k = 0; k <= keys; ++k) {
    const float t = c->length * static_cast<float>(k) / static_cast<float>(keys);
    sb::Vec3 shift(0.0f);
    sb::Quat rotation = rest.rotation;
    const bool atRest = (k == 0 && poses.front().rest) || (k == keys && poses.back().rest);
    if (!atRest) pose(rest, lookAt(poses, t), shift, rotation);
    move.keys.push_back({t, sb::key(shift)});
    turn.keys.push_back({t, sb::key(rotation)});
  }
  return c;
}

// Each set piece's look ends where its return begins, at the moment the set piece plays the
// return (3 s, 3 s and 7 s after the entry; Tokyo's look is held until Tokyo2). Bearings: 0 is
// behind a car heading down -z, 90 its left, -90 its right; a car heading +x has -90 behind it.
// Targets are relative to the car.
//
// The double loop (down -z, its loops stepping to the car's right): the camera swings round
// behind the car and comes down level on its left, where the loops stand open side-on, the
// second seen through the first; it creeps on while the car goes round the first.
const Look kLoopSide{72.0f, 6.0f, 17.5f, {0.0f, 1.0f, -2.5f}, 0.0f};
const Look kLoopHeld{86.0f, 7.0f, 17.0f, {-1.5f, 1.2f, -3.0f}, -3.0f};
// On the way back it climbs first, clear of the loops, and lingers high on the left over the
// second loop before it comes home.
const Look kLoopOver{62.0f, 32.0f, 16.0f, {-2.0f, 0.0f, -4.0f}, 0.0f};
// The small jump (down -z): down low behind the car for the run-up, the kicker and the landing
// ahead; as the car takes off the camera lifts and leans with it, and settles over the landing.
const Look kJumpLow{-14.0f, 12.0f, 9.5f, {0.5f, 0.6f, -9.0f}, 0.0f};
const Look kJumpAir{-24.0f, 24.0f, 10.5f, {0.5f, 0.6f, -7.0f}, 6.0f};
const Look kJumpHeld{-30.0f, 30.0f, 11.0f, {1.0f, 0.0f, -5.0f}, 2.0f};
// The themed ramp section (in along +x, a hairpin to the right, back across over the hump, left
// into -z): the camera lifts over the gate (never behind it, where the gate would hide the car),
// chases round the hairpin, rises over the hump to watch the drop, and swings on behind as the
// section turns into -z, most of the way home by 7 s.
const Look kXEntry{-48.0f, 52.0f, 12.0f, {4.0f, 0.0f, -2.0f}, -4.0f};
const Look kXHairpin{-10.0f, 34.0f, 12.0f, {0.0f, 0.0f, -4.0f}, 5.0f};
const Look kXHump{40.0f, 40.0f, 12.5f, {-3.0f, 0.0f, -3.0f}, 0.0f};
const Look kXOut{0.0f, 38.0f, 12.0f, {1.0f, 0.0f, -4.0f}, -2.0f};
const Look kXHeld{-30.0f, 42.0f, 12.2f, {2.5f, 0.0f, -3.0f}, 0.0f};
// The drift zone (down -z): a lower, wider chase, more behind the car, leaning into the slide,
// with the wide slab ahead in view; held to the zone's far gate.
const Look kTokyoHeld{-16.0f, 24.0f, 13.0f, {0.5f, 0.0f, -6.0f}, -6.0f};

const Look kAtRest{};
const Pose kRestAt0{0.0f, kAtRest, true};
Pose restAt(float time) { return {time, kAtRest, true}; }

}  // namespace

void buildSetPieceCamera(sb::World& world) {
  sb::GameObject* camera = world.findWithTag("MainCamera");
  if (!camera) return;
  const Rest rest = restOf(*camera);
  sb::GameObject& dolly = world.createObject("Dolly", camera);
  dolly.transform().setLocalRotation(rest.rotation);
  camera->addComponent<CameraDolly>().dolly = dolly;

  // The set pieces' looks live in an animator of their own, beside whatever else plays on the
  // camera (the lighting's sky states): one animator plays one state at a time, and a look must
  // not cut a fade of the sky short.
  auto& looks = camera->addComponent<sb::Animator>();
  auto state = [&](const char* name, std::vector<Pose> poses) {
    looks.addState(name, clip(name, rest, std::move(poses)));
  };
  state("DoubleLoop", {kRestAt0, {1.2f, kLoopSide}, {3.0f, kLoopHeld}});
  state("DoubleLoopRewind",
        {{0.0f, kLoopHeld}, {1.0f, kLoopOver}, {2.7f, kLoopOver}, restAt(3.7f)});
  state("Transaction",
        {kRestAt0, {1.0f, kJumpLow}, {2.0f, kJumpLow}, {2.6f, kJumpAir}, {3.0f, kJumpHeld}});
  state("TransactionGoNormal", {{0.0f, kJumpHeld}, restAt(0.9f)});
  state("XGames", {kRestAt0,
                   {0.9f, kXEntry},
                   {2.4f, kXHairpin},
                   {3.9f, kXHump},
                   {5.4f, kXOut},
                   {7.0f, kXHeld}});
  state("XGamesRewind", {{0.0f, kXHeld}, restAt(0.8f)});
  state("Tokyo", {kRestAt0, {1.4f, kTokyoHeld}});
  state("Tokyo2", {{0.0f, kTokyoHeld}, restAt(1.5f)});
}

}  // namespace content
