#include "vehicle/SimpleCarController.h"

#include "platform/core/World.h"
#include "vehicle/VehicleLinks.h"

sb::Ref<SimpleCarController> SimpleCarController::instance;

namespace {

constexpr float kAccelerationRaise = 0.005f;
constexpr float kBrakingRaise = 0.01f;
constexpr float kSteeringRaise = 0.0025f;

// Tilt steps move a mount along the world's vertical, whatever the car's attitude.
void raise(const sb::Ref<sb::WheelCollider>& wheel, float amount) {
  if (!wheel) return;
  sb::Transform& t = wheel->transform();
  t.setPosition(t.position() + sb::Vec3(0.0f, amount, 0.0f));
}

}  // namespace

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
  if (current_velocity > max_speed) rb->setVelocity(v * 0.9f);
}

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
  wheel.transform().setPosition(position);
  if (!isGallery) wheel.transform().setRotation(rotation);
}

void SimpleCarController::Accelerate() {
  if (rearDriverW && static_cast<double>(rearDriverW->transform().position().y) > 0.49)
    invoke("accelarationEffect", 0.1f);
  for (const auto* wheel : {&rearDriverW, &rearPassengerW, &frontDriverW, &frontPassengerW})
    if (*wheel) (*wheel)->motorTorque = motorForce;
}

void SimpleCarController::RELEASETheGass() {
  for (const auto* wheel : {&rearDriverW, &rearPassengerW, &frontDriverW, &frontPassengerW})
    if (*wheel) (*wheel)->motorTorque = 0.0f;
}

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
  raise(rearPassengerW, kAccelerationRaise);
  raise(rearDriverW, kAccelerationRaise);
  ++num_of_down;
  invoke("accelarationEffectRewind", 0.4f);
  invoke("needmoreacc", 0.1f);
}

void SimpleCarController::accelarationEffectRewind() {
  raise(rearPassengerW, -kAccelerationRaise);
  raise(rearDriverW, -kAccelerationRaise);
  --num_of_down;
}

void SimpleCarController::needmoreacc() {
  if (Acclerate && num_of_down <= 7 && current_velocity < 90.0f) accelarationEffect();
}

void SimpleCarController::brakingEffect() {
  if (rb && !vehiclelinks::isTutorial(world())) rb->setVelocity(rb->velocity() * 0.95f);
  raise(frontPassengerW, kBrakingRaise);
  raise(frontDriverW, kBrakingRaise);
  ++num_of_brakes;
  invoke("brakingEffectRewind", 0.4f);
  invoke("needmorebrake", 0.1f);
}

void SimpleCarController::brakingEffectRewind() {
  raise(frontPassengerW, -kBrakingRaise);
  raise(frontDriverW, -kBrakingRaise);
  --num_of_brakes;
}

void SimpleCarController::needmorebrake() {
  if (brake && num_of_brakes <= 5 && current_velocity > 10.0f) brakingEffect();
}

void SimpleCarController::steeringEffectLeft() {
  raise(frontPassengerW, kSteeringRaise);
  ++num_of_left;
  invoke("steeringEffectLeftRewind", 0.4f);
  invoke("needmoreleft", 0.1f);
}

void SimpleCarController::steeringEffectLeftRewind() {
  raise(frontPassengerW, -kSteeringRaise);
  --num_of_left;
}

void SimpleCarController::needmoreleft() {
  if (m_horizontalInput < 0.0f && num_of_left <= 5) steeringEffectLeft();
}

void SimpleCarController::steeringEffectRight() {
  raise(frontDriverW, kSteeringRaise);
  ++num_of_right;
  invoke("steeringEffectRightRewind", 0.4f);
  invoke("needmoreright", 0.1f);
}

void SimpleCarController::steeringEffectRightRewind() {
  raise(frontDriverW, -kSteeringRaise);
  --num_of_right;
}

void SimpleCarController::needmoreright() {
  if (m_horizontalInput > 0.0f && num_of_right <= 5) steeringEffectRight();
}
