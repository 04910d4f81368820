#pragma once

#include <functional>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace content::synth {

inline constexpr double kTwoPi = 6.283185307179586;

// A mono clip of `seconds` at 44.1 kHz, its samples the wave (-1..1) at each moment; made once
// per build and then read from the clip cache under `name`.
std::shared_ptr<const sb::AudioClip> make(const char* name, double seconds,
                                          const std::function<double(double)>& wave);

// A struck note that dies away, starting at `at`.
double pluck(double t, double at, double hz, double decay);

}  // namespace content::synth
