#include "autopilot/DriverBot.h"

#include <cmath>
#include <cstdio>

#include "autopilot/PedalFingers.h"
#include "features/Mine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "run/GameScript.h"
#include "vehicle/CarSelect.h"

namespace {
constexpr double kStartDelay = 0.5;  // seconds on the start screen before the tap
constexpr float kLookAhead = 6.0f;   // metres ahead where the road's middle is sought
constexpr float kNearLook = 3.0f;    // and nearer, when the road bends away from that line
constexpr float kScanWidth = 7.0f;   // to each side
constexpr float kScanStep = 0.5f;
constexpr float kDeadBand = 0.7f;     // metres off the middle that need no steering
constexpr float kMineSight = 12.0f;   // metres ahead a mine is steered round
constexpr float kMineBehind = 1.5f;   // until the car's tail is past it
constexpr float kMineReach = 3.5f;    // to each side of the car, a mine in its way
constexpr float kPassOffset = 1.75f;  // beside the mine: halfway to the road's edge
constexpr float kPassLead = 4.0f;     // how far along the passing line the bot aims
constexpr float kDodgeBand = 0.3f;    // a dodge is held to a tighter line
const float kLinedUp = std::cos(glm::radians(35.0f));  // the car heading down the mine's road
constexpr float kGasOff = 120.0f;  // squared speeds: a nitro's boost, and the usual cap
constexpr float kGasAgain = 100.0f;
constexpr float kDodgeSpeed = 64.0f;  // passing a mine: no faster than 8 a second

const sb::GameObject* selectedCar() {
  if (!CarSelect::instance) return nullptr;
  const CarSelect& cars = *CarSelect::instance;
  return cars.CarArray[cars.selected_car].get();
}

float squaredSpeed() {
  const sb::GameObject* car = selectedCar();
  const auto* body = car ? car->getComponent<sb::RigidBody>() : nullptr;
  if (!body) return 0.0f;
  const sb::Vec3 v = body->velocity();
  return glm::dot(v, v);
}

sb::Vec3 rightOf(const sb::Vec3& heading) { return {heading.z, 0.0f, -heading.x}; }

sb::Vec3 roadAlong(const sb::Transform& mine) {
  const sb::Vec3 f = mine.forward();
  const sb::Vec3 flat(f.x, 0.0f, f.z);
  return glm::length(flat) > 1e-3f ? glm::normalize(flat) : sb::Vec3(1.0f, 0.0f, 0.0f);
}

// The run of road under a line across the car's heading, nearest the car's own line: its middle
// and its two edges, as offsets to the car's right.
struct Across {
  int hits = 0;
  float middle = 0.0f, left = 0.0f, right = 0.0f;
};

Across scanAcross(sb::PhysicsWorld& physics, const sb::Vec3& centre, const sb::Vec3& right,
                  const sb::RigidBody* body) {
  Across a;
  float sum = 0.0f;
  a.left = kScanWidth;
  a.right = -kScanWidth;
  for (float side : {1.0f, -1.0f}) {
    for (float offset = side > 0 ? 0.0f : -kScanStep; std::abs(offset) <= kScanWidth;
         offset += side * kScanStep) {
      sb::RaycastHit hit;
      const sb::Vec3 from = centre + right * offset + sb::Vec3(0, 4, 0);
      if (!physics.raycast(from, {0, -1, 0}, 9.0f, &hit, body)) {
        if (a.hits > 0) break;
        continue;
      }
      sum += offset;
      a.left = std::min(a.left, offset);
      a.right = std::max(a.right, offset);
      ++a.hits;
    }
  }
  if (a.hits > 0) a.middle = sum / static_cast<float>(a.hits);
  return a;
}

// The nearest shown mine ahead on the car's road: each mine faces the way the road runs there.
Mine* mineAhead(const sb::World& world, const sb::Vec3& at, const sb::Vec3& heading) {
  Mine* nearest = nullptr;
  float best = kMineSight;
  for (Mine& mine : world.shown<Mine>()) {
    if (!mine.enabled() || mine.isDestroying()) continue;
    const sb::Vec3 d = mine.transform().position() - at;
    const sb::Vec3 along = roadAlong(mine.transform());
    const float ahead = glm::dot(d, along);
    if (ahead < -kMineBehind || ahead > best || glm::dot(d, heading) < -kMineBehind ||
        std::abs(glm::dot(d, rightOf(along))) > kMineReach || std::abs(d.y) > 3.0f)
      continue;
    nearest = &mine;
    best = ahead;
  }
  return nearest;
}

}  // namespace

void DriverBot::act(sb::World& world, InputEvent::Kind kind, const std::string& control) {
  // On the clock input scripts are played against, so that a recording replays exactly.
  actions_.push_back({world.time().unscaledTime, kind, control});
  if (kind == InputEvent::Kind::Tap)
    world.input().queueTap();
  else
    touchPedal(world, control, kind == InputEvent::Kind::Press);
}

int DriverBot::steerWanted(sb::World& world) {
  auto* physics = world.system<sb::PhysicsWorld>();
  const sb::GameObject* car = selectedCar();
  if (!physics || !car) return 0;
  const auto* body = car->getComponent<sb::RigidBody>();
  const sb::Vec3 forward = car->transform().forward();
  sb::Vec3 heading(forward.x, 0.0f, forward.z);
  if (glm::length(heading) < 1e-3f) return 0;
  heading = glm::normalize(heading);
  const sb::Vec3 right = rightOf(heading);
  const sb::Vec3 at = car->transform().position();

  // The middle of the run of road under the scan line that is nearest the car's own line.
  Across road = scanAcross(*physics, at + heading * kLookAhead, right, body);
  // Off the car's line in a bend (passing a mine), the line ahead can miss the road: look
  // nearer, and failing that keep turning as it was.
  if (road.hits == 0) road = scanAcross(*physics, at + heading * kNearLook, right, body);
  if (road.hits == 0) return steering_;
  float aim = road.middle, band = kDeadBand;

  // A mine in the way: along a line beside it, parallel to the road there, through the middle
  // of the gap between the mine and the road's edge, on the side the car is already on.
  Mine* mine = mineAhead(world, at, heading);
  // Not yet round the bend onto the mine's stretch: which side the car is on means nothing yet.
  if (mine && glm::dot(heading, roadAlong(mine->transform())) < kLinedUp && dodging_.get() != mine)
    mine = nullptr;
  if (mine) {
    const sb::Vec3 along = roadAlong(mine->transform());
    const sb::Vec3 across = rightOf(along);
    const sb::Vec3 from = at - mine->transform().position();
    if (dodging_.get() != mine) {
      dodging_ = mine;
      dodgeSide_ = glm::dot(from, across) < -kScanStep ? -1 : 1;
    }
    const sb::Vec3 target = mine->transform().position() + across * (kPassOffset * dodgeSide_) +
                            along * (glm::dot(from, along) + kPassLead);
    aim = glm::dot(target - at, right);
    band = kDodgeBand;
  } else {
    dodging_.reset();
  }
  return aim > band ? 1 : aim < -band ? -1 : 0;
}

void DriverBot::beginFrame(sb::World& world) {
  if (!GameScript::instance || GameScript::instance->gameOver) return;
  if (!tapped_) {
    if (world.time().unscaledTime >= kStartDelay) {
      act(world, InputEvent::Kind::Tap);
      tapped_ = true;
    }
    return;
  }
  if (!GameScript::instance->gameStart) return;
  // Off the gas while a nitro has the car above its usual top speed, which the zig-zag's turns
  // are not made for, and while it swerves round a mine, which leaves it off its line for the
  // next bend; back on once it is down to speed.
  const float speed = squaredSpeed();
  const bool easing = dodging_ && speed > kDodgeSpeed;
  if (!gas_ && speed < kGasAgain && !easing) {
    act(world, InputEvent::Kind::Press, "gas");
    gas_ = true;
  } else if (gas_ && (speed > kGasOff || easing)) {
    act(world, InputEvent::Kind::Release, "gas");
    gas_ = false;
  }
  const int want = steerWanted(world);
  if (want == steering_) return;
  if (steering_ != 0) act(world, InputEvent::Kind::Release, steering_ > 0 ? "right" : "left");
  if (want != 0) act(world, InputEvent::Kind::Press, want > 0 ? "right" : "left");
  steering_ = want;
}

std::string DriverBot::script() const {
  std::string text = "# recorded by the driver bot\n";
  char line[64];
  for (const InputEvent& e : actions_) {
    const char* verb = e.kind == InputEvent::Kind::Tap     ? "tap"
                       : e.kind == InputEvent::Kind::Press ? "press"
                       : e.kind == InputEvent::Kind::Click ? "click"
                                                           : "release";
    std::snprintf(line, sizeof line, "%.6f %s%s%s\n", e.time, verb, e.control.empty() ? "" : " ",
                  e.control.c_str());
    text += line;
  }
  return text;
}
