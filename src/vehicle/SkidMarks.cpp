/*
 * Follows four tyres separately, turning each one's slide into strips laid between successive
 * contact points. The wheels are looked up once, on the first physics step, so the car's wheel
 * group must be in place by then. A track without a wheel is passed over.
 */
#include "vehicle/SkidMarks.h"

#include "effects/Effects.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/WheelSlide.h"

void SkidMarks::onFixedUpdate() {
  if (!found_) {
    found_ = true;
    if (gameObject().transform().childCount() > 1) {
      sb::GameObject& group = gameObject().child(1);
      for (std::size_t i = 0; i < tracks_.size() && i < group.transform().childCount(); ++i)
        tracks_[i].wheel = group.child(i).getComponent<sb::WheelCollider>();
    }
  }
  const auto* body = gameObject().getComponent<sb::RigidBody>();
  if (!body || !body->created() || body->isKinematic()) return;
  const float dt = time().deltaTime;
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    sb::WheelHit hit;
    if (!t.wheel || !wheelslide::sliding(*t.wheel, *body, hit)) {
      // A slide that stops for a step or two goes on as one mark.
      if (++t.gap > kGapSteps) t.laying = false;
      continue;
    }
    t.gap = 0;
    // The first contact only marks where the strip starts. After a pause of up to 15 steps the old
    // point still stands, and the next strip bridges the pause.
    if (!t.laying) {
      t.laying = true;
      t.last = hit.point;
    } else if (glm::distance(t.last, hit.point) >= kStripLength) {
      effects::skidMark(world(), t.last, hit.point, hit.normal);
      t.last = hit.point;
    }
    // The back wheels come first in the group, at 0 and 1.
    const bool rear = i < 2;
    // This wait runs down only while the tyre slides.
    t.smoke -= dt;
    if (rear && t.smoke <= 0.0f) {
      t.smoke = kSmokeInterval;
      effects::tyreSmoke(world(), hit.point, body->velocity(), ++puffs_);
    }
  }
}
