#include "platform/physics/WheelFrictionCurve.h"

#include <cmath>

namespace sb {

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  float value;
  if (extremumSlip <= 0.0f || s >= extremumSlip) {
    // Past the peak the grip eases to the asymptote. A curve whose asymptote slip does not lie
    // beyond its extremum still falls off smoothly, over one more extremum width, rather than
    // dropping to the asymptote value in a single step.
    const float width = asymptoteSlip > extremumSlip ? asymptoteSlip - extremumSlip
                                                     : std::fmax(extremumSlip, 1e-3f);
    const float t = std::fmin((s - std::fmax(extremumSlip, 0.0f)) / width, 1.0f);
    const float ease = t * t * (3.0f - 2.0f * t);
    value = extremumValue + (asymptoteValue - extremumValue) * ease;
  } else {
    // Rises with a finite slope at zero slip (so small slips are resisted at once) and meets the
    // peak flat.
    const float t = s / extremumSlip;
    value = extremumValue * t * (2.0f - t);
  }
  return value * stiffness;
}

}  // namespace sb
