#include "content/WheelSounds.h"

#include <algorithm>
#include <cmath>

#include "content/SynthClip.h"

namespace content {

using synth::kTwoPi;
using synth::make;
using synth::pluck;

// Eight peg clicks in a second: looped, it ticks on as long as the wheel turns.
std::shared_ptr<const sb::AudioClip> wheelTurnClip() {
  static const auto clip = make("Fortune", 1.0, [](double t) {
    const double since = std::fmod(t, 0.125);
    const double click = std::exp(-since * 260.0) * std::sin(kTwoPi * 2400.0 * since);
    const double knock = std::exp(-since * 90.0) * std::sin(kTwoPi * 520.0 * since);
    return 0.55 * click + 0.35 * knock;
  });
  return clip;
}

// C, E, G and the high C rising, the last held.
std::shared_ptr<const sb::AudioClip> wheelWinClip() {
  static const auto clip = make("win", 1.3, [](double t) {
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    double v = 0.0;
    for (int i = 0; i < 4; ++i) v += pluck(t, 0.11 * i, notes[i], i == 3 ? 2.6 : 7.0);
    return 0.38 * v * std::min(1.0, (1.3 - t) * 20.0);
  });
  return clip;
}

// A buzz sliding down a fifth and more, then gone.
std::shared_ptr<const sb::AudioClip> wheelLoseClip() {
  static const auto clip = make("lose", 0.9, [](double t) {
    const double phase = kTwoPi * 330.0 * 0.9 / std::log(0.45) * (std::pow(0.45, t / 0.9) - 1.0);
    const double square = std::sin(phase) > 0.0 ? 1.0 : -1.0;
    const double body = 0.6 * std::sin(phase) + 0.25 * square;
    return body * std::min(1.0, t * 200.0) * std::min(1.0, (0.9 - t) * 8.0) * 0.7;
  });
  return clip;
}

}  // namespace content
