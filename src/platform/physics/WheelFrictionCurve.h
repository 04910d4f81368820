#pragma once

namespace sb {

// Grip of a tyre against slip: rises from (0, 0) to (extremumSlip, extremumValue), eases to
// (asymptoteSlip, asymptoteValue) and stays flat beyond; values are coefficients of the wheel's
// load, scaled by stiffness.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // Grip coefficient (times stiffness) at a slip of either sign.
  float evaluate(float slip) const;
  friend bool operator==(const WheelFrictionCurve&, const WheelFrictionCurve&) = default;
};

}  // namespace sb
