/*
 * Moves one car by two routes. Each physics step sets the steering, places the visible wheels,
 * then measures the squared speed and caps it. The tilt runs on timers: an effect raises one or
 * two wheel mounts, queues the shift it made, and schedules its rewind after 0.4 s and a follow-up
 * check after 0.1 s, which repeats the effect while the input is held and the count allows.
 * Because steps of a kind share one delay, the oldest queued shift is the one due.
 */
#include "vehicle/SimpleCarController.h"

#include "platform/core/World.h"
#include "vehicle/VehicleLinks.h"

sb::Ref<SimpleCarController> SimpleCarController::instance;

namespace {

constexpr float kAccelerationRaise = 0.005f;
constexpr float kBrakingRaise = 0.01f;
constexpr float kSteeringRaise = 0.0025f;

// Tilt steps move a mount along the world's vertical, whatever the car's attitude; the shift it
// made in the car's frame is returned, for the rewind to take back.
sb::Vec3 raise(const sb::Ref<sb::WheelCollider>& wheel, float amount) {
  // A missing wheel records a zero shift, so the step is still queued and its rewind still finds a
  // partner.
  if (!wheel) return sb::Vec3(0.0f);
  sb::Transform& t = wheel->transform();
  const sb::Vec3 before = t.localPosition();
  t.setPosition(t.position() + sb::Vec3(0.0f, amount, 0.0f));
  return t.localPosition() - before;
}

// A rewind takes back the oldest step of its kind exactly, in the car's frame: taken along the
// world's vertical instead, a step made upside down in a loop and rewound the right way up would
// leave the mount a little higher each time, until the car ran tilted on its wheels.
void rewind(SimpleCarController::TiltSteps& steps, const sb::Ref<sb::WheelCollider>& first,
            const sb::Ref<sb::WheelCollider>& second) {
  if (steps.empty()) return;
  const SimpleCarController::TiltStep step = steps.pop_front();
  if (first) first->transform().setLocalPosition(first->transform().localPosition() - step.first);
  if (second)
    second->transform().setLocalPosition(second->transform().localPosition() - step.second);
}

}  // namespace

// Appends behind the newest step. A full ring is doubled and unrolled so that the oldest step
// lands at index 0: with 32 slots and the head at 30, the third oldest sits in slot 0 and moves to
// slot 2. The head may be reset only after that copy.
void SimpleCarController::TiltSteps::push_back(const TiltStep& step) {
  if (count_ == ring_.size()) {
    std::vector<TiltStep> wider(ring_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) wider[i] = ring_[(head_ + i) % ring_.size()];
    ring_.swap(wider);
    head_ = 0;
  }
  ring_[(head_ + count_) % ring_.size()] = step;
  ++count_;
}

// The queue must not be empty: the count is unsigned and would wrap below zero. The rewind helper
// checks this first.
SimpleCarController::TiltStep SimpleCarController::TiltSteps::pop_front() {
  const TiltStep step = ring_[head_];
  head_ = (head_ + 1) % ring_.size();
  --count_;
  return step;
}

// These names match the strings passed to invoke below, so a renamed method has to change in both
// places. The table is built on the first call and shared by the cars.
const sb::Operations& SimpleCarController::operations() const {
  using C = SimpleCarController;
  static const sb::Operations ops = sb::Operations::of<C>({
      {"accelarationEffect", &C::accelarationEffect},
      {"accelarationEffectRewind", &C::accelarationEffectRewind},
      {"needmoreacc", &C::needmoreacc},
      {"brakingEffect", &C::brakingEffect},
      {"brakingEffectRewind", &C::brakingEffectRewind},
      {"needmorebrake", &C::needmorebrake},
      {"steeringEffectLeft", &C::steeringEffectLeft},
      {"steeringEffectLeftRewind", &C::steeringEffectLeftRewind},
      {"needmoreleft", &C::needmoreleft},
      {"steeringEffectRight", &C::steeringEffectRight},
      {"steeringEffectRightRewind", &C::steeringEffectRightRewind},
      {"needmoreright", &C::needmoreright},
  });
  return ops;
}

void SimpleCarController::onCreate() {
  // The first car created keeps the slot; later ones leave it alone.
  if (!instance) instance = this;
  m_verticalInput = 0.0f;
  rb = gameObject().getComponent<sb::RigidBody>();
  if (rearPassengerW) oldWheelcolliderValues = rearPassengerW->gameObject();
}

void SimpleCarController::onFixedUpdate() {
  Steer();
  UpdateWheelPoses();
  if (!rb) return;
  const sb::Vec3 v = rb->velocity();
  current_velocity = glm::dot(v, v);
  // Both sides are squared, so the usual 100 means 10 units a second. A car at 11 measures 121 and
  // is cut to 9.9, while current_velocity keeps 121 until the next step.
  if (current_velocity > max_speed) rb->setVelocity(v * 0.9f);
}

// Turns the held direction into a wheel angle, so -1 gives -30 degrees at the default maximum, and
// adds a roll step above 4 units a second (16 squared). These direct calls come on each physics
// step; the count limits in needmoreleft and needmoreright hold back only the follow-ups.
void SimpleCarController::Steer() {
  // current_velocity is still the previous step's measurement here.
  if (m_horizontalInput > 0.0f && current_velocity > 16.0f)
    steeringEffectRight();
  else if (m_horizontalInput < 0.0f && current_velocity > 16.0f)
    steeringEffectLeft();
  m_steeringAngle = maxSteerAngle * m_horizontalInput;
  if (frontDriverW) frontDriverW->steerAngle = m_steeringAngle;
  if (frontPassengerW) frontPassengerW->steerAngle = m_steeringAngle;
}

void SimpleCarController::UpdateWheelPoses() {
  const std::pair<const sb::Ref<sb::WheelCollider>*, const sb::Ref<sb::GameObject>*> pairs[] = {
      {&frontDriverW, &frontDriverT},
      {&frontPassengerW, &frontPassengerT},
      {&rearDriverW, &rearDriverT},
      {&rearPassengerW, &rearPassengerT},
  };
  for (const auto& [collider, wheel] : pairs)
    if (*collider && *wheel) UpdateWheelPose(**collider, **wheel);
}

void SimpleCarController::UpdateWheelPose(sb::WheelCollider& collider, sb::GameObject& wheel) {
  sb::Vec3 position;
  sb::Quat rotation;
  collider.getWorldPose(position, rotation);
  // In the gallery the wheels follow the suspension but keep their own rotation.
  if (isGallery)
    wheel.transform().setPosition(position);
  else
    wheel.transform().setPositionAndRotation(position, rotation);
}

// Sets the torque at once and lets the squat begin 0.1 s later. The height is compared in double,
// where the float nearest 0.49 is slightly above 0.49 and therefore passes.
void SimpleCarController::Accelerate() {
  if (rearDriverW && static_cast<double>(rearDriverW->transform().position().y) > 0.49)
    invoke("accelarationEffect", 0.1f);
  for (const auto* wheel : {&rearDriverW, &rearPassengerW, &frontDriverW, &frontPassengerW})
    if (*wheel) (*wheel)->motorTorque = motorForce;
}

// Only the torque is cleared here. The squat chain ends when needmoreacc finds Acclerate false,
// and steps already made are still rewound on time.
void SimpleCarController::RELEASETheGass() {
  for (const auto* wheel : {&rearDriverW, &rearPassengerW, &frontDriverW, &frontPassengerW})
    if (*wheel) (*wheel)->motorTorque = 0.0f;
}

// Measured from the body at the moment of the call, squared and truncated: 4.1 units a second
// gives 16.
std::int32_t SimpleCarController::getCarSpeed() const {
  if (!rb) return 0;
  const sb::Vec3 v = rb->velocity();
  return static_cast<std::int32_t>(glm::dot(v, v));
}

void SimpleCarController::GetInput() {
  m_horizontalInput = input().axis("Horizontal");
  m_verticalInput = input().axis("Vertical");
}

void SimpleCarController::accelarationEffect() {
  // The passenger side goes first and the driver side second; the rewind must name the wheels in
  // the same order, or each mount would take back the other's shift.
  downSteps_.push_back(
      {raise(rearPassengerW, kAccelerationRaise), raise(rearDriverW, kAccelerationRaise)});
  ++num_of_down;
  invoke("accelarationEffectRewind", 0.4f);
  invoke("needmoreacc", 0.1f);
}

void SimpleCarController::accelarationEffectRewind() {
  rewind(downSteps_, rearPassengerW, rearDriverW);
  // Each effect schedules exactly one rewind, which keeps this count equal to the steps still
  // standing.
  --num_of_down;
}

// Repeats the squat until the gas is released, the squared speed reaches 90, or more than 7 steps
// stand. The count is tested before the step, so 7 still admits an eighth.
void SimpleCarController::needmoreacc() {
  if (Acclerate && num_of_down <= 7 && current_velocity < 90.0f) accelarationEffect();
}

void SimpleCarController::brakingEffect() {
  // The slowing compounds with each braking step: three of them leave about 86% of the speed. In
  // the tutorial the nose still dives but the speed is untouched.
  if (rb && !vehiclelinks::isTutorial(world())) rb->setVelocity(rb->velocity() * 0.95f);
  brakeSteps_.push_back(
      {raise(frontPassengerW, kBrakingRaise), raise(frontDriverW, kBrakingRaise)});
  ++num_of_brakes;
  invoke("brakingEffectRewind", 0.4f);
  invoke("needmorebrake", 0.1f);
}

void SimpleCarController::brakingEffectRewind() {
  rewind(brakeSteps_, frontPassengerW, frontDriverW);
  --num_of_brakes;
}

// Braking steps stop repeating at a squared speed of 10, about 3.2 units a second, so the last of
// the speed is not taken away here.
void SimpleCarController::needmorebrake() {
  if (brake && num_of_brakes <= 5 && current_velocity > 10.0f) brakingEffect();
}

// A left turn raises the mount on the outer side, the front passenger's. Only one wheel moves, so
// the second shift is zero and the rewind passes no second wheel.
void SimpleCarController::steeringEffectLeft() {
  leftSteps_.push_back({raise(frontPassengerW, kSteeringRaise), sb::Vec3(0.0f)});
  ++num_of_left;
  invoke("steeringEffectLeftRewind", 0.4f);
  invoke("needmoreleft", 0.1f);
}

void SimpleCarController::steeringEffectLeftRewind() {
  rewind(leftSteps_, frontPassengerW, nullptr);
  --num_of_left;
}

// Speed is not tested here, unlike in Steer, so follow-ups can go on after the car has slowed
// while the pedal stays held.
void SimpleCarController::needmoreleft() {
  if (m_horizontalInput < 0.0f && num_of_left <= 5) steeringEffectLeft();
}

// The mirror of the left step, on the front driver's mount, with its own queue and count so that
// quick changes of direction do not mix their rewinds.
void SimpleCarController::steeringEffectRight() {
  rightSteps_.push_back({raise(frontDriverW, kSteeringRaise), sb::Vec3(0.0f)});
  ++num_of_right;
  invoke("steeringEffectRightRewind", 0.4f);
  invoke("needmoreright", 0.1f);
}

void SimpleCarController::steeringEffectRightRewind() {
  rewind(rightSteps_, frontDriverW, nullptr);
  --num_of_right;
}

void SimpleCarController::needmoreright() {
  if (m_horizontalInput > 0.0f && num_of_right <= 5) steeringEffectRight();
}
