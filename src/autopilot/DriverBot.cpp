#include "autopilot/DriverBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "autopilot/PedalFingers.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "platform/physics/RigidBody.h"
#include "run/GameScript.h"
#include "vehicle/CarSelect.h"
#include "vehicle/SimpleCarController.h"

namespace {
constexpr double kStartDelay = 0.5;    // seconds on the start screen before the tap
constexpr float kLookAhead = 3.0f;     // metres along the line to the point aimed at, at rest
constexpr float kLookPerSpeed = 0.3f;  // and further per metre a second
constexpr float kDeadBand = 0.05f;     // sideways share of the aim that needs no steering
constexpr float kScanStep = 0.5f;
constexpr float kMineSight = 16.0f;     // metres ahead a mine is steered round
constexpr float kMineReach = 2.2f;      // to each side of the line, a mine in the way
constexpr float kPassOffset = 1.9f;     // beside the mine: as far as the road's edge allows
constexpr float kPassLead = 1.5f;       // how far past the mine the passing line is aimed at
constexpr float kBendAfterMine = 5.0f;  // metres past a mine where a bend decides the side
constexpr float kBendInside = 0.35f;    // sine of that bend's angle that counts
constexpr float kBendLeft = 12.0f;      // and metres before it where a bend just left counts
constexpr float kBendLeftSine = 0.5f;   // with the sine of its angle
constexpr float kPassedRank = 1000.0f;  // puts a mine already beside the car behind any ahead
constexpr float kCommitted = 1.0f;      // metres off the line that keep a side
constexpr float kRoadHalf = 3.0f;       // half the road's width
constexpr float kPadHalf = 1.2f;        // half the side of a nitro pad's volume
constexpr float kMineHalf = 0.5f;       // and of a mine's
constexpr float kLoopPast = 10.0f;      // metres past a mine a loop's climb makes it pass close
constexpr float kLoopRoom = 0.4f;       // and the room it leaves then beside the mine
constexpr float kPadRoom = 0.3f;        // between it and the car's side, passing it
constexpr float kEdgeRoom = 0.05f;      // and between the car's side and the road's edge
constexpr float kPadTooNear = 4.0f;     // metres ahead: too late to pass beside a pad
constexpr float kPadSpare = 0.65f;      // room beside a pad, beyond the car's width, to pass it
constexpr float kRowGap = 12.0f;        // metres from one pad to the next of a row
constexpr float kCrossRoom = 9.0f;      // metres the car needs to cross from one side to the other
constexpr float kGasOff = 120.0f;       // squared speeds: a nitro's boost, and the usual cap
constexpr float kGasAgain = 100.0f;
constexpr float kDodgeSpeed = 8.0f;      // passing a mine: no faster than 8 a second
constexpr float kDodgeRoom = 0.65f;      // with this much room beside it (a 1.5-wide car)
constexpr float kDodgeGain = 4.0f;       // and a little faster with more room, per metre
constexpr float kOutOfBend = 6.0f;       // but just out of a bend, no faster than 6
constexpr float kOutOfBendTight = 5.0f;  // or 5 for a car with no more room than a 1.5-wide one
constexpr float kOutOfBendRoom = 0.1f;   // and 6 again with this much more
constexpr float kInBend = 7.0f;          // and in one, no faster than 7
constexpr float kBendSight = 14.0f;      // metres of road past a pad whose bends are read
// and ahead of the car, for its speed: as far as coasting takes to shed a pad's boost (from 13 a
// second down to a tight bend's 6.5)
constexpr float kSpeedSight = 26.0f;
constexpr float kBendStep = 1.0f;
constexpr float kGrip = 11.0f;       // sideways pull a bend may ask of the car, per second squared
constexpr float kRoomyGrip = 15.0f;  // and of a car with room to spare beside its line
constexpr float kRoomyRoom = 0.1f;   // that is, this much more than a 1.5-wide car
constexpr float kCoastSlowing = 2.5f;  // speed lost per second off the gas
constexpr float kBoost = 1.3f;         // a nitro pad's push
constexpr float kPadReach = 1.8f;      // metres to the side of the line a pad is still met
constexpr float kSteep = 0.3f;         // rise per metre of a climb
constexpr float kClimbSight = 20.0f;   // metres ahead a climb is looked for

const sb::GameObject* selectedCar() {
  if (!CarSelect::instance) return nullptr;
  const CarSelect& cars = *CarSelect::instance;
  return cars.CarArray[cars.selected_car].get();
}

// Flat: the way the car goes over the road.
sb::Vec3 velocityOf(const sb::GameObject& car) {
  const auto* body = car.getComponent<sb::RigidBody>();
  if (!body) return sb::Vec3(0.0f);
  const sb::Vec3 v = body->velocity();
  return {v.x, 0.0f, v.z};
}

float squaredSpeed() {
  const sb::GameObject* car = selectedCar();
  const auto* body = car ? car->getComponent<sb::RigidBody>() : nullptr;
  if (!body) return 0.0f;
  const sb::Vec3 v = body->velocity();
  return glm::dot(v, v);
}

sb::Vec3 rightOf(const sb::Vec3& heading) { return {heading.z, 0.0f, -heading.x}; }

// Half the car's width, from its front wheels' track and their tyres.
float halfWidth(const sb::GameObject& car) {
  constexpr float kTyre = 0.15f, kUsual = 0.75f;
  const auto* controller = car.getComponent<SimpleCarController>();
  if (!controller || !controller->frontDriverW || !controller->frontPassengerW) return kUsual;
  const sb::Vec3 track = controller->frontDriverW->transform().position() -
                         controller->frontPassengerW->transform().position();
  return 0.5f * glm::length(sb::Vec3(track.x, 0.0f, track.z)) + kTyre;
}

// The room a car `carHalf` wide each side of its middle has beside the usual passing line past a
// mine, beyond a 1.5-wide car's: the widest cars have none to spare.
float roomToSpare(float carHalf) {
  return std::max(0.0f, kPassOffset - kMineHalf - carHalf - kDodgeRoom);
}

// The sideways pull the bends may ask of a car. The tyres hold far more than either figure: what
// a bend's speed risks is the line, and a narrower car has room on the road for its line to be
// off by more. The wheels' track, which gives the width, shifts by a fraction of a millimetre as
// they work, which is no room.
float gripOf(float carHalf) {
  constexpr float kNoRoom = 0.01f;
  const float room = roomToSpare(carHalf);
  if (room < kNoRoom) return kGrip;
  return kGrip + (kRoomyGrip - kGrip) * std::min(1.0f, room / kRoomyRoom);
}

// Half the width a pad's square takes across the road running `way`: on a bend it lies turned to
// the road, corner first.
float padHalfAcross(const sb::Transform& pad, const sb::Vec3& way) {
  const sb::Vec3 flat(way.x, 0.0f, way.z);
  if (glm::length(flat) < 1e-3f) return kPadHalf;
  const sb::Vec3 across = rightOf(glm::normalize(flat));
  return kPadHalf *
         (std::abs(glm::dot(pad.right(), across)) + std::abs(glm::dot(pad.forward(), across)));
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
  const sb::GameObject* car = selectedCar();
  if (!car) return 0;
  const sb::Vec3 forward = car->transform().forward();
  sb::Vec3 heading(forward.x, 0.0f, forward.z);
  if (glm::length(heading) < 1e-3f) return steering_;
  heading = glm::normalize(heading);
  const sb::Vec3 at = car->transform().position();

  onRoad_ = road_.locate(world, at, heading);
  // Off every lane (thrown by a mine): keep turning as it was.
  if (!onRoad_) return steering_;
  {
    float along = 0.0f;
    road_.beside(world, at, 1.0f, along, reading_.right);
  }
  const float speed = std::sqrt(squaredSpeed());
  const float lookAhead = kLookAhead + kLookPerSpeed * speed;
  sb::Vec3 tangent;
  sb::Vec3 target = road_.pointAhead(world, lookAhead, &tangent);

  // A mine near the line ahead: passed on a line beside it, halfway between it and the road's
  // edge, on the side away from it (or, with it on the middle, the side the car is on), chosen
  // once per mine so the car does not swing from side to side of it.
  sb::Component* mine = nullptr;
  float mineAlong = kMineSight, mineRight = 0.0f;
  // The nearest ahead; one the car's middle is already past only while none is ahead.
  float minePass = kPassOffset, mineHalf = kMineHalf, mineRank = std::numeric_limits<float>::max();
  bool minePad = false;
  auto consider = [&](sb::Component& m, float along, float side, float pass, float half,
                      bool isPad) {
    const float rank = along < 0.0f ? along + kPassedRank : along;
    if (std::abs(side) > kMineReach || rank >= mineRank) return;
    mine = &m;
    mineAlong = along;
    mineRank = rank;
    mineRight = side;
    minePass = pass;
    mineHalf = half;
    minePad = isPad;
  };
  const float carHalf = carHalf_;
  // Before a loop's narrow way in, a mine is passed only just clear: from the usual line the car
  // has no room left to get back to the middle before the road narrows under it.
  auto minePassAt = [&](float along) {
    return climbAhead(world, along + kLoopPast)
               ? std::min(kPassOffset, kMineHalf + carHalf + kLoopRoom)
               : kPassOffset;
  };
  for (Mine& m : world.shown<Mine>()) {
    float along = 0.0f, side = 0.0f;
    if (m.enabled() && !m.isDestroying() &&
        road_.beside(world, m.transform().position(), kMineSight, along, side))
      consider(m, along, side, minePassAt(along), kMineHalf, false);
  }
  // A nitro pad is passed beside as well when its boost would carry the car into a bend ahead
  // faster than the bend allows; but not before a loop, whose narrow way in leaves no room beside
  // and where the boost only helps.
  const bool loopAhead = climbAhead(world, kClimbSight);
  for (NITRO& pad : world.shown<NITRO>()) {
    if (loopAhead) break;
    float along = 0.0f, side = 0.0f;
    if (!pad.enabled() || pad.isDestroying() ||
        !road_.beside(world, pad.transform().position(), kMineSight, along, side))
      continue;
    // A pad is wider than a mine: the wider cars pass it with a wheel near the road's edge. One
    // first seen under the car's nose is ridden over; a swerve that late only throws it off
    // its line for the bend that made the boost too much.
    sb::Vec3 way;
    road_.pointAhead(world, std::max(0.0f, along), &way);
    const float half = padHalfAcross(pad.transform(), way);
    // So is one that leaves too little room beside it: a car that swerves to a line that close
    // still clips it with a corner, and the boost then comes off its line, often twice as it goes
    // in and out. Over its middle the car takes one boost, straight, and coasts down for the
    // bend. Once boosted past the top speed, though, another boost is what throws it: it steers
    // away as far as the road allows.
    const float spare = kRoadHalf - half - 2.0f * carHalf;
    // A row of pads on a straight is passed beside with whatever room there is: over it the
    // car takes a boost a pad, more than coasting sheds before the next bend.
    const bool square = half < kPadHalf * 1.05f;
    const bool roomBeside = spare >= kPadSpare || (square && padFollows(world, pad, along));
    const float pass =
        std::clamp(half + carHalf + kPadRoom, kPassOffset, kRoadHalf - carHalf - kEdgeRoom);
    if (dodging_.get() == &pad ||
        ((roomBeside || speed * speed > kGasOff) && along > kPadTooNear &&
         speedWanted(world, along, along + kBendSight) < speed * speed * kBoost * kBoost))
      consider(pad, along, side, pass, half, true);
  }
  // The way the road runs where the car is.
  sb::Vec3 here;
  road_.pointAhead(world, 0.0f, &here);
  const sb::Vec3 flatHere(here.x, 0.0f, here.z);
  if (glm::length(flatHere) > 1e-3f)
    reading_.heading = glm::dot(heading, rightOf(glm::normalize(flatHere)));
  if (mine) {
    // Slower the less room the passing line leaves beside the mine.
    const float room = std::max(0.0f, minePass - mineHalf - carHalf - kDodgeRoom);
    dodgeSpeed_ = (kDodgeSpeed + kDodgeGain * room) * (kDodgeSpeed + kDodgeGain * room);
    // Out of a bend the wider cars, which have the least room on the usual passing line, come
    // round to it later and run wide onto the mine.
    const float carRoom = roomToSpare(carHalf);
    const float outOfBend = std::min(
        kOutOfBend, kOutOfBendTight + (kOutOfBend - kOutOfBendTight) * carRoom / kOutOfBendRoom);
    outOfBend_ = outOfBend * outOfBend;
    if (dodging_.get() != mine) {
      dodging_ = mine;
      sb::Vec3 at0, at1;
      road_.pointAhead(world, std::max(0.0f, mineAlong), &at0);
      road_.pointAhead(world, mineAlong + kBendAfterMine, &at1);
      const float bend = glm::cross(sb::Vec3(at0.x, 0.0f, at0.z), sb::Vec3(at1.x, 0.0f, at1.z)).y;
      float along = 0.0f, carRight = 0.0f;
      road_.beside(world, at, 1.0f, along, carRight);
      // Where the car will be when it reaches the mine, held as it heads now: out of a bend it
      // often still points across the road, and crossing back over the mine's line to the other
      // side is what throws it.
      const sb::Vec3 going = velocityOf(*car);
      float drift = 0.0f;
      if (glm::length(flatHere) > 1e-3f && glm::length(going) > 1.0f)
        drift = glm::dot(glm::normalize(going), rightOf(glm::normalize(flatHere)));
      const float reached =
          std::clamp(carRight + drift * std::max(0.0f, mineAlong), -kRoadHalf, kRoadHalf);
      // Already off to one side (passing the mine before): stay there; else into a bend on the
      // inside; else away from the mine, or with it on the middle, the side the car is headed.
      float from = std::abs(mineRight) > kScanStep ? -mineRight : reached - mineRight;
      // A right turn (+x into -z) crosses to +y.
      inBend_ = std::abs(bend) > kBendInside;
      if (inBend_) from = bend > 0.0f ? 1.0f : -1.0f;
      // Too near to cross over: stay on the side the car is headed.
      if (std::abs(reached) > kCommitted &&
          (std::abs(bend) <= kBendInside || mineAlong < kCrossRoom))
        from = reached - mineRight;
      // Just out of a bend onto a straight: round its outside, where the car runs wide out of
      // the bend (the inside needs it to turn tighter than the bend, at the bend's speed).
      sb::Vec3 b0;
      road_.pointAhead(world, std::max(0.0f, mineAlong - kBendLeft), &b0);
      const float bendBefore =
          glm::cross(sb::Vec3(b0.x, 0.0f, b0.z), sb::Vec3(at0.x, 0.0f, at0.z)).y;
      afterBend_ = std::abs(bendBefore) > kBendLeftSine && std::abs(bend) <= kBendInside;
      if (afterBend_ && std::abs(mineRight) <= kScanStep) from = bendBefore > 0.0f ? -1.0f : 1.0f;
      dodgeSide_ = from < 0.0f ? -1 : 1;
      dodgeRight_ = mineRight;
    }
    // Beside the car or behind it on a bend, the mine seems to move inside, as it is measured
    // square to the way the road runs where the car is: the line is held where it was seen.
    if (mineAlong >= 0.0f) dodgeRight_ = mineRight;
    // Aimed just past the mine until it is passed, on the passing line; before a loop, beside the
    // mine itself: such a mine stands on the joint with the loop's way in, often just out of a
    // bend, and aimed past it the car reached the passing line only as its nose came level with
    // the mine.
    const float lead = climbAhead(world, mineAlong + kLoopPast) ? 0.0f : kPassLead;
    const float aimAt = std::clamp(mineAlong + lead, 1.5f, lookAhead);
    target = road_.pointAhead(world, aimAt, &tangent);
    const sb::Vec3 flat = glm::normalize(sb::Vec3(tangent.x, 0.0f, tangent.z));
    target += rightOf(flat) * (dodgeRight_ + minePass * static_cast<float>(dodgeSide_));
    // In a bend the straight way to the aim point cuts inside the passing line by about its
    // sagitta (length times the angle turned, over 8): aimed that much wider, the car keeps to
    // the line instead of running off the inside edge past the mine.
    if (glm::length(flatHere) > 1e-3f) {
      const float turn = glm::cross(glm::normalize(flatHere), flat).y;  // right positive
      target -= rightOf(flat) * (aimAt * std::asin(std::clamp(turn, -1.0f, 1.0f)) / 8.0f);
    }
    reading_.along = mineAlong;
    reading_.beside = dodgeRight_;
    reading_.line = dodgeRight_ + minePass * static_cast<float>(dodgeSide_);
    reading_.pad = minePad;
  } else {
    dodging_.reset();
    reading_.line = 0.0f;
  }
  // In the car's own frame, so that it holds its line upside down in a loop.
  const sb::Vec3 local = glm::inverse(car->transform().rotation()) * (target - at);
  const float aim = local.x / std::max(1.0f, glm::length(local));
  reading_.aim = aim;
  return aim > kDeadBand ? 1 : aim < -kDeadBand ? -1 : 0;
}

float DriverBot::speedWanted(sb::World& world, float from, float to) const {
  if (!onRoad_) return kGasAgain;
  // The nitro pads on the line ahead: each multiplies the speed it is met at.
  std::vector<float>& pads = pads_;
  pads.clear();
  for (NITRO& pad : world.shown<NITRO>()) {
    if (!pad.enabled() || pad.isDestroying()) continue;
    float along = 0.0f, side = 0.0f;
    if (road_.beside(world, pad.transform().position(), to, along, side) &&
        std::abs(side) < kPadReach && along > from)
      pads.push_back(along);
  }
  std::sort(pads.begin(), pads.end());
  // Each bend ahead allows a speed its radius can hold; coasting loses only so much before it
  // and every pad on the way multiplies what is left, so the nearest tight bend and the farther
  // tighter ones all count. A loop's climb is no bend: seen from above it folds back on itself.
  float allowed = kGasAgain;
  sb::Vec3 before(0.0f), beforeWay(0.0f);
  bool beforeFlat = road_.flatWayAhead(world, from, before, beforeWay);
  for (float d = from + kBendStep; d <= to; d += kBendStep) {
    sb::Vec3 tangent(0.0f), way(0.0f);
    const bool flat = road_.flatWayAhead(world, d, tangent, way);
    const bool steep = std::abs(before.y) > kSteep || std::abs(tangent.y) > kSteep;
    const bool bothFlat = beforeFlat && flat;
    const sb::Vec3 a = beforeWay;
    before = tangent;
    beforeWay = way;
    beforeFlat = flat;
    if (steep || !bothFlat) continue;
    const float turn = std::acos(std::clamp(glm::dot(a, way), -1.0f, 1.0f));
    if (turn < 1e-3f) continue;
    const float radius = kBendStep / turn;
    float v2 = grip_ * radius, at = d - kBendStep;  // squared speed at the bend, and where
    for (auto pad = pads.rbegin(); pad != pads.rend(); ++pad) {
      if (*pad >= at) continue;
      v2 = (v2 + 2.0f * kCoastSlowing * (at - *pad)) / (kBoost * kBoost);
      at = *pad;
    }
    allowed = std::min(allowed, v2 + 2.0f * kCoastSlowing * std::max(0.0f, at - from));
  }
  return allowed;
}

bool DriverBot::padFollows(sb::World& world, const NITRO& pad, float along) const {
  for (NITRO& next : world.shown<NITRO>()) {
    float at = 0.0f, side = 0.0f;
    if (&next != &pad && next.enabled() && !next.isDestroying() &&
        road_.beside(world, next.transform().position(), along + kRowGap, at, side) && at > along &&
        std::abs(side) < kPadReach)
      return true;
  }
  return false;
}

bool DriverBot::climbAhead(sb::World& world, float sight) const {
  if (!onRoad_) return false;
  const std::uint32_t walk = road_.walk(world);
  if (climb_.walk != walk) climb_ = {walk, 0.0f, false};
  while (!climb_.found && climb_.next <= sight) {
    sb::Vec3 tangent;
    road_.pointAhead(world, climb_.next, &tangent);
    if (tangent.y > kSteep)
      climb_.found = true;
    else
      climb_.next += kBendStep;
  }
  return climb_.found && climb_.next <= sight;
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
  // Off the gas above the usual top speed (a nitro's boost), above what the bends ahead allow,
  // and while it swerves round a mine, which leaves it off its line for the next bend; back on
  // once it is down to speed.
  const float speed = squaredSpeed();
  if (const sb::GameObject* car = selectedCar()) {
    carHalf_ = halfWidth(*car);
    grip_ = gripOf(carHalf_);
  }
  const int want = steerWanted(world);
  const float allowed = speedWanted(world, 0.0f, kSpeedSight);
  reading_.allowed = allowed;
  // Just out of a bend the car needs time to come round to the passing line; in one, the line
  // round the mine bends tighter than the road's middle the bends' allowance is read from.
  float dodgeLimit = dodgeSpeed_;
  if (afterBend_) dodgeLimit = std::min(dodgeLimit, outOfBend_);
  if (inBend_) dodgeLimit = std::min(dodgeLimit, kInBend * kInBend);
  // A loop's climb asks for no bend's speed, but a mine on its way in is still passed slower: the
  // loop holds the car at any speed, and the time gained brings it back to the middle before the
  // climb.
  const bool easing =
      (dodging_ && speed > dodgeLimit) || (!climbAhead(world, kClimbSight) && speed > allowed);
  if (!gas_ && speed < kGasAgain && !easing) {
    act(world, InputEvent::Kind::Press, "gas");
    gas_ = true;
  } else if (gas_ && (speed > kGasOff || easing)) {
    act(world, InputEvent::Kind::Release, "gas");
    gas_ = false;
  }
  reading_.gas = gas_;
  reading_.steer = want;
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
