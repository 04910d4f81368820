// The wheels of one chassis for one step, run just before Bullet integrates.
//
// Each wheel sweeps a sphere of its radius down the chassis' suspension axis, turns the
// compression into a spring-damper load, and then the wheels' tyre impulses are solved together
// in a few sequential passes, each impulse clamped to what the friction curve allows and to what
// cancels the slip this step. Solving them together rather than one by one against the whole
// car is what keeps four wheels from each removing the same sideways velocity (the overshoot that
// makes a parked car shiver).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace sb::physics {

struct WheelContact {
  WheelCollider* wheel = nullptr;
  WheelCollider::StepState state;
  btRigidBody* ground = nullptr;  // a dynamic body under the wheel, which takes the reaction
  btVector3 point, rel, tyreRel, groundRel, normal, forward, side;
  float inertia = 1.0f;
  float load = 0.0f;
  bool locked = false;
  float limitLong = 0.0f, limitLat = 0.0f, peakLong = 0.0f, peakLat = 0.0f;
  float denomLong = 1.0f, denomLat = 1.0f;
  float gravityLong = 0.0f, gravityLat = 0.0f;
  float accLong = 0.0f, accLat = 0.0f;
  // The tyre solve's view of the chassis: tyreRel x forward and x side, and the change of its
  // linear and angular velocity per unit of impulse along each.
  btVector3 forwardArm, sideArm, forwardLinear, sideLinear, forwardAngular, sideAngular;
  // Impulse per unit of slip along each direction, spin per unit of forward impulse, and the
  // radius the spin rolls the tyre at (zero when locked).
  float longPerSlip = 0.0f, latPerSlip = 0.0f, spinPerImpulse = 0.0f, rollingRadius = 0.0f;
  float inversePeakLong = 0.0f, inversePeakLat = 0.0f;
  float steerCos = 1.0f, steerSin = 0.0f;
};

WheelBuffers::WheelBuffers() = default;
WheelBuffers::~WheelBuffers() = default;

namespace {

constexpr float kMinSlipSpeed = 0.5f;        // the v_min of the slip ratios
constexpr float kSteepestRoadCos = 0.1736f;  // surfaces over 80 degrees from up are walls
// The sphere stands for the tyre's tread only near its bottom: touched more than 30 degrees out
// towards the axle, it is the tyre's side against a road's rim, which carries no car.
constexpr float kWidestTreadSin = 0.5f;
constexpr int kPasses = 4;
constexpr float kRollingResistance = 0.015f;
constexpr float kMaxSpin = 150.0f;         // radians per second; a wheel spun in the air stops here
constexpr float kStickEnterCos = 0.978f;   // road normal 12 degrees from the world's up
constexpr float kStickLeaveCos = 0.9945f;  // back under 6 degrees: normal gravity again

// Bullet's btRigidBody::computeImpulseDenominator, the same sums, where the compiler can see them.
btScalar impulseDenominator(const btRigidBody& body, const btVector3& point,
                            const btVector3& normal) {
  const btVector3 r0 = point - body.getCenterOfMassPosition();
  const btVector3 c0 = r0.cross(normal);
  const btVector3 vec = (c0 * body.getInvInertiaTensorWorld()).cross(r0);
  return body.getInvMass() + normal.dot(vec);
}

btVector3 groundVelocity(const WheelContact& c) {
  return c.ground ? c.ground->getVelocityInLocalPoint(c.groundRel) : btVector3(0, 0, 0);
}

void push(btRigidBody& chassis, WheelContact& c, const btVector3& impulse) {
  chassis.applyImpulse(impulse, c.rel);
  if (c.ground) c.ground->applyImpulse(-impulse, c.groundRel);
}

// Shares of the chassis mass each wheel carries at rest: the least-squares weights that put
// the load's centre under the centre of mass.
void sprungShares(const std::vector<btVector3>& mounts, std::vector<float>& w) {
  const std::size_t n = mounts.size();
  w.assign(n, 1.0f / static_cast<float>(n));
  double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
  for (const btVector3& m : mounts) {
    sx += m.x();
    sz += m.z();
    sxx += m.x() * m.x();
    szz += m.z() * m.z();
    sxz += m.x() * m.z();
  }
  const double a[3][3] = {{double(n), sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  if (std::fabs(det) < 1e-9) return;
  // First column of the inverse solves for the right-hand side (1, 0, 0).
  const double y0 = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
  const double y1 = -(a[1][0] * a[2][2] - a[1][2] * a[2][0]) / det;
  const double y2 = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
  double total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double share = std::max(0.0, y0 + y1 * mounts[i].x() + y2 * mounts[i].z());
    w[i] = static_cast<float>(share);
    total += share;
  }
  if (total <= 0.0) {
    w.assign(n, 1.0f / static_cast<float>(n));
    return;
  }
  for (float& share : w) share = static_cast<float>(share / total);
}

float spinAfterBrake(float spin, float brakeTorque, float inertia, float step) {
  const float bite = std::max(brakeTorque, 0.0f) / inertia * step;
  if (std::fabs(spin) <= bite) return 0.0f;
  return spin - std::copysign(bite, spin);
}

}  // namespace

void stepWheels(btDiscreteDynamicsWorld& world, BodyEntry& body, float step,
                WheelBuffers& buffers) {
  btRigidBody& chassis = *body.body;
  const btTransform& frame = chassis.getWorldTransform();
  const btMatrix3x3& basis = frame.getBasis();
  const btVector3 up = basis.getColumn(1);
  const btVector3 centre = frame.getOrigin();
  const float mass = chassis.getInvMass() > 0 ? 1.0f / chassis.getInvMass() : 0.0f;
  const std::size_t n = body.wheels.size();

  std::vector<btVector3>& mountsLocal = buffers.mountsLocal;
  std::vector<btVector3>& mounts = buffers.mounts;
  std::vector<float>& shares = buffers.shares;
  std::vector<WheelContact>& contacts = buffers.contacts;
  mountsLocal.resize(n);
  mounts.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    mounts[i] = toBt(body.wheels[i]->transform().position());
    mountsLocal[i] = frame.invXform(mounts[i]);
  }
  sprungShares(mountsLocal, shares);

  // 1. Ground sweeps, over what the broadphase finds near all the car's wheels at once.
  btVector3 lo = mounts[0], hi = lo;
  for (std::size_t i = 0; i < n; ++i) {
    const WheelCollider& w = *body.wheels[i];
    const float radius = std::max(w.radius, 0.01f);
    const btVector3 grow(radius, radius, radius);
    for (const btVector3& end :
         {mounts[i] + up * radius, mounts[i] - up * std::max(w.suspensionDistance, 0.0f)}) {
      lo.setMin(end - grow);
      hi.setMax(end + grow);
    }
  }
  groundNear(world, lo, hi, &chassis, buffers.ground);
  // Every other field is written before it is read.
  contacts.resize(n);
  int grounded = 0;
  btVector3 normalSum(0, 0, 0);
  for (std::size_t i = 0; i < n; ++i) {
    WheelContact& c = contacts[i];
    WheelCollider& w = *body.wheels[i];
    c.wheel = &w;
    c.ground = nullptr;
    c.accLong = c.accLat = 0.0f;
    c.state = w.stepState();
    c.state.sprungMass = shares[i] * mass;
    const float radius = std::max(w.radius, 0.01f);
    const float travel = std::max(w.suspensionDistance, 0.0f);
    const btVector3 from = mounts[i] + up * radius;
    const btVector3 to = mounts[i] - up * travel;
    const float steer = w.steerAngle * std::numbers::pi_v<float> / 180.0f;
    c.steerCos = std::cos(steer);
    c.steerSin = std::sin(steer);
    const btVector3 axle = basis * btVector3(c.steerCos, 0.0f, -c.steerSin);
    const GroundCone cone{up, kSteepestRoadCos, axle, kWidestTreadSin};
    const SweepResult sweep = sweepSphere(buffers.ground, from, to, radius, cone);
    c.state.grounded = sweep.hit;
    if (!c.state.grounded) {
      c.state.extension = travel;
      c.state.compression = 0.0f;
      c.state.hit = WheelHit{};
      continue;
    }
    const float reach = sweep.fraction * (travel + radius) - radius;
    c.state.extension = std::clamp(reach, 0.0f, travel);
    c.state.compression = travel - c.state.extension;
    c.point = sweep.point;
    c.normal = sweep.normal.normalized();
    c.rel = c.point - centre;
    c.tyreRel = c.rel + up * std::max(w.forceAppPointDistance, 0.0f);
    const ObjectTag* tag = tagOf(sweep.object);
    if (tag && tag->body && tag->body->body && !tag->body->component->isKinematic() &&
        tag->body->body.get() == sweep.object) {
      c.ground = tag->body->body.get();
      c.groundRel = c.point - c.ground->getCenterOfMassPosition();
    }
    c.state.hit.object = nullptr;
    if (tag && tag->collider)
      c.state.hit.object = &tag->collider->component->gameObject();
    else if (tag && tag->body)
      c.state.hit.object = &tag->body->component->gameObject();
    ++grounded;
    normalSum += c.normal;
  }

  // 2. On a loop the car takes its gravity from the road while enough wheels hold it.
  const btVector3 worldGravity = world.getGravity();
  if (body.component->useGravity()) {
    const btVector3 worldUp = -worldGravity.normalized();
    const float roadCos = grounded ? normalSum.normalized().dot(worldUp) : 1.0f;
    const int needed = static_cast<int>(std::max<std::size_t>(2, n > 2 ? n - 1 : n));
    bool stick = body.stuckToRoad;
    if (!stick && grounded >= needed && roadCos < kStickEnterCos) stick = true;
    if (stick && (grounded < 2 || roadCos > kStickLeaveCos)) stick = false;
    const btVector3 wanted = stick ? -normalSum.normalized() * worldGravity.length() : worldGravity;
    const btVector3 before = chassis.getGravity();
    if (wanted != before) {
      // Bullet has already added this step's gravity force; swap it for the new one.
      chassis.applyCentralForce((wanted - before) * mass);
      chassis.setGravity(wanted);
    }
    body.stuckToRoad = stick;
  }
  const btVector3 gravity = chassis.getGravity();
  const float gravityAlongUp = std::max(0.0f, static_cast<float>(-gravity.dot(up)));

  // 3. Suspension loads, applied wheel by wheel.
  for (WheelContact& c : contacts) {
    WheelCollider& w = *c.wheel;
    const float radius = std::max(w.radius, 0.01f);
    c.inertia = std::max(0.5f * std::max(w.mass, 0.1f) * radius * radius, 1e-3f);
    float spin = c.state.spin + w.motorTorque / c.inertia * step;
    spin -= spin * std::min(1.0f, std::max(w.wheelDampingRate, 0.0f) * step / c.inertia);
    if (!c.state.grounded) {
      c.state.spin =
          std::clamp(spinAfterBrake(spin, w.brakeTorque, c.inertia, step), -kMaxSpin, kMaxSpin);
      continue;
    }
    const float travel = std::max(w.suspensionDistance, 0.0f);
    const float restCompression =
        travel * (1.0f - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f));
    const btVector3 pointVelocity = chassis.getVelocityInLocalPoint(c.rel) - groundVelocity(c);
    // How fast the mount closes on the road, along the suspension: measured against the road's
    // normal, so that driving onto a rising curve does not read as the wheel springing away.
    const float closing = static_cast<float>(-pointVelocity.dot(c.normal) /
                                             std::max(c.normal.dot(up), btScalar(0.3)));
    const float sprung = c.state.sprungMass;
    const float springLoad = sprung * gravityAlongUp +
                             w.suspensionSpring.spring * (c.state.compression - restCompression);
    float damperLoad = w.suspensionSpring.damper * closing;
    // The damper may stop this corner's share of the car but never throw it upwards: that is
    // what turns a hard landing into a launch.
    if (damperLoad > 0.0f) damperLoad = std::min(damperLoad, sprung * closing / step);
    const float maxLoad = 4.0f * sprung * static_cast<float>(worldGravity.length()) +
                          w.suspensionSpring.spring * travel;
    c.load = std::clamp(springLoad + damperLoad, 0.0f, maxLoad);
    push(chassis, c, c.normal * (c.load * step));

    // WheelContact frame: the wheel's heading laid on the road.
    btVector3 heading = basis * btVector3(c.steerSin, 0.0f, c.steerCos);
    heading -= c.normal * heading.dot(c.normal);
    if (heading.length2() < 1e-8f) heading = basis.getColumn(2);
    c.forward = heading.normalized();
    c.side = c.normal.cross(c.forward).normalized();

    const btVector3 v = chassis.getVelocityInLocalPoint(c.tyreRel) - groundVelocity(c);
    const float vLong = static_cast<float>(v.dot(c.forward));
    const float vLat = static_cast<float>(v.dot(c.side));
    const float reference = std::max(std::fabs(vLong), kMinSlipSpeed);

    // Rolling resistance and brakes act on the spin; brakes never turn it backwards.
    const float roll = kRollingResistance * c.load * radius;
    spin = spinAfterBrake(spin, roll, c.inertia, step);
    const float bite = std::max(w.brakeTorque, 0.0f) / c.inertia * step;
    const float peakForward =
        w.forwardFriction.extremumValue * w.forwardFriction.stiffness * c.load;
    c.locked =
        w.brakeTorque > 0.0f && std::fabs(spin) <= bite && w.brakeTorque >= peakForward * radius;
    spin = spinAfterBrake(spin, w.brakeTorque, c.inertia, step);
    c.state.spin = spin;

    const float forwardSlip = (vLong - spin * radius) / reference;
    const float sideSlip = std::atan2(vLat, reference);
    c.state.hit.forwardSlip = forwardSlip;
    c.state.hit.sidewaysSlip = sideSlip;

    // Near standstill the tyre holds like static friction, so a parked car does not creep.
    const float planar = std::sqrt(vLong * vLong + vLat * vLat);
    const float grip = std::clamp(1.0f - planar / kMinSlipSpeed, 0.0f, 1.0f);
    c.peakLong = std::max(peakForward, 0.0f) * step;
    c.peakLat =
        std::max(w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness * c.load, 0.0f) *
        step;
    c.limitLong = std::max(w.forwardFriction.evaluate(forwardSlip) * c.load * step, 0.0f);
    c.limitLat = std::max(
        std::max(w.sidewaysFriction.evaluate(sideSlip) * c.load * step, c.peakLat * grip), 0.0f);
    const btVector3 tyrePoint = centre + c.tyreRel;
    c.denomLong = impulseDenominator(chassis, tyrePoint, c.forward);
    c.denomLat = impulseDenominator(chassis, tyrePoint, c.side);
    if (c.ground) {
      c.denomLong += c.ground->computeImpulseDenominator(c.point, c.forward);
      c.denomLat += c.ground->computeImpulseDenominator(c.point, c.side);
    }
    // Cancel the sideways slide Bullet's gravity is about to add, not only the one there is.
    c.gravityLat = static_cast<float>(gravity.dot(c.side)) * step;
    c.gravityLong = c.locked ? static_cast<float>(gravity.dot(c.forward)) * step : 0.0f;
  }

  // 4. Tyre impulses, solved together on the chassis' velocity kept here, each wheel's share
  // of a unit impulse along its two directions worked out once (Bullet's applyImpulse, split).
  const btVector3& linearFactor = chassis.getLinearFactor();
  const btVector3& angularFactor = chassis.getAngularFactor();
  const btMatrix3x3& inverseInertia = chassis.getInvInertiaTensorWorld();
  const btScalar inverseMass = chassis.getInvMass();
  for (WheelContact& c : contacts) {
    if (!c.state.grounded) continue;
    c.forwardArm = c.tyreRel.cross(c.forward);
    c.sideArm = c.tyreRel.cross(c.side);
    c.forwardLinear = c.forward * linearFactor * inverseMass;
    c.sideLinear = c.side * linearFactor * inverseMass;
    c.forwardAngular = inverseInertia * c.tyreRel.cross(c.forward * linearFactor) * angularFactor;
    c.sideAngular = inverseInertia * c.tyreRel.cross(c.side * linearFactor) * angularFactor;
    // A rolling tyre's impulse turns its wheel too; a locked one's slides it.
    const float radius = std::max(c.wheel->radius, 0.01f);
    c.rollingRadius = c.locked ? 0.0f : radius;
    c.spinPerImpulse = c.rollingRadius / c.inertia;
    c.longPerSlip = 1.0f / (c.denomLong + c.rollingRadius * c.spinPerImpulse);
    c.latPerSlip = 1.0f / c.denomLat;
    c.inversePeakLong = c.peakLong > 0.0f ? 1.0f / c.peakLong : 0.0f;
    c.inversePeakLat = c.peakLat > 0.0f ? 1.0f / c.peakLat : 0.0f;
  }
  btVector3 linear = chassis.getLinearVelocity(), angular = chassis.getAngularVelocity();
  // Each impulse's change is added on its own: the solve is one long chain of dependent sums.
  auto pushForward = [&](WheelContact& c, float impulse) {
    linear += c.forwardLinear * impulse;
    angular += c.forwardAngular * impulse;
    if (c.ground) c.ground->applyImpulse(c.forward * -impulse, c.groundRel);
  };
  auto pushSide = [&](WheelContact& c, float impulse) {
    linear += c.sideLinear * impulse;
    angular += c.sideAngular * impulse;
    if (c.ground) c.ground->applyImpulse(c.side * -impulse, c.groundRel);
  };
  for (int pass = 0; pass < kPasses; ++pass) {
    for (WheelContact& c : contacts) {
      if (!c.state.grounded) continue;
      {
        btScalar along = linear.dot(c.forward) + angular.dot(c.forwardArm);
        if (c.ground) along -= groundVelocity(c).dot(c.forward);
        const float slip =
            static_cast<float>(along) + c.gravityLong - c.state.spin * c.rollingRadius;
        const float total = std::clamp(c.accLong - slip * c.longPerSlip, -c.limitLong, c.limitLong);
        const float delta = total - c.accLong;
        c.accLong = total;
        pushForward(c, delta);
        c.state.spin -= delta * c.spinPerImpulse;
      }
      {
        btScalar along = linear.dot(c.side) + angular.dot(c.sideArm);
        if (c.ground) along -= groundVelocity(c).dot(c.side);
        const float slip = static_cast<float>(along) + c.gravityLat;
        const float total = std::clamp(c.accLat - slip * c.latPerSlip, -c.limitLat, c.limitLat);
        pushSide(c, total - c.accLat);
        c.accLat = total;
      }
      // Friction circle: driving or braking hard leaves less grip sideways.
      if (c.peakLong > 0.0f && c.peakLat > 0.0f) {
        const float alongLong = c.accLong * c.inversePeakLong;
        const float alongLat = c.accLat * c.inversePeakLat;
        const float q = alongLong * alongLong + alongLat * alongLat;
        if (q > 1.0f) {
          const float scale = 1.0f / std::sqrt(q);
          const float longNow = c.accLong * scale;
          const float latNow = c.accLat * scale;
          pushForward(c, longNow - c.accLong);
          pushSide(c, latNow - c.accLat);
          c.state.spin -= (longNow - c.accLong) * c.spinPerImpulse;
          c.accLong = longNow;
          c.accLat = latNow;
        }
      }
    }
  }
  chassis.setLinearVelocity(linear);
  chassis.setAngularVelocity(angular);

  // 5. Spin, pose and what the game may read back.
  for (WheelContact& c : contacts) {
    c.state.spin = std::clamp(c.state.spin, -kMaxSpin, kMaxSpin);
    c.state.spinAngle =
        std::remainder(c.state.spinAngle + c.state.spin * step, 2.0f * std::numbers::pi_v<float>);
    if (c.state.grounded) {
      c.state.hit.point = toVec(c.point);
      c.state.hit.normal = toVec(c.normal);
      c.state.hit.forwardDir = toVec(c.forward);
      c.state.hit.sidewaysDir = toVec(c.side);
      c.state.hit.force = c.load;
    }
    c.wheel->applyStepState(c.state);
  }
}

}  // namespace sb::physics
