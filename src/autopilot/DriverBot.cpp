#include "autopilot/DriverBot.h"

#include <cmath>
#include <cstdio>

#include "autopilot/PedalFingers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "run/GameScript.h"
#include "vehicle/CarSelect.h"

namespace {
constexpr double kStartDelay = 0.5;  // seconds on the start screen before the tap
constexpr float kLookAhead = 6.0f;   // metres ahead where the road's middle is sought
constexpr float kScanWidth = 7.0f;   // to each side
constexpr float kScanStep = 0.5f;
constexpr float kDeadBand = 0.7f;  // metres off the middle that need no steering
}  // namespace

void DriverBot::act(sb::World& world, InputEvent::Kind kind, const std::string& control) {
  // On the clock input scripts are played against, so that a recording replays exactly.
  actions_.push_back({world.time().unscaledTime, kind, control});
  if (kind == InputEvent::Kind::Tap)
    world.input().queueTap();
  else
    touchPedal(world, control, kind == InputEvent::Kind::Press);
}

int DriverBot::steerWanted(sb::World& world) const {
  auto* physics = world.system<sb::PhysicsWorld>();
  if (!physics || !CarSelect::instance) return 0;
  const CarSelect& cars = *CarSelect::instance;
  const sb::GameObject* car = cars.CarArray[cars.selected_car].get();
  if (!car) return 0;
  const auto* body = car->getComponent<sb::RigidBody>();
  const sb::Vec3 forward = car->transform().forward();
  sb::Vec3 heading(forward.x, 0.0f, forward.z);
  if (glm::length(heading) < 1e-3f) return 0;
  heading = glm::normalize(heading);
  const sb::Vec3 right(heading.z, 0.0f, -heading.x);
  const sb::Vec3 ahead = car->transform().position() + heading * kLookAhead;

  // The middle of the run of road under the scan line that is nearest the car's own line.
  float sum = 0.0f;
  int hits = 0;
  for (float side : {1.0f, -1.0f}) {
    for (float offset = side > 0 ? 0.0f : -kScanStep; std::abs(offset) <= kScanWidth;
         offset += side * kScanStep) {
      sb::RaycastHit hit;
      const sb::Vec3 from = ahead + right * offset + sb::Vec3(0, 4, 0);
      if (!physics->raycast(from, {0, -1, 0}, 9.0f, &hit, body)) {
        if (hits > 0) break;
        continue;
      }
      sum += offset;
      ++hits;
    }
  }
  if (hits == 0) return 0;
  const float middle = sum / static_cast<float>(hits);
  return middle > kDeadBand ? 1 : middle < -kDeadBand ? -1 : 0;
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
  if (!gas_) {
    act(world, InputEvent::Kind::Press, "gas");
    gas_ = true;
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
