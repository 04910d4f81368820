/*
 * Turns a function of time into a 16-bit clip by calling it once per sample, and supplies a
 * decaying note that such functions can add up.
 */
#include "content/SynthClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/ClipCache.h"

namespace content::synth {

std::shared_ptr<const sb::AudioClip> make(const char* name, double seconds,
                                          const std::function<double(double)>& wave) {
  return sb::cachedClip(name, [&] {
    constexpr int kRate = 44100;
    auto clip = std::make_shared<sb::AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    const int count = static_cast<int>(seconds * kRate);
    clip->samples.reserve(count);
    for (int i = 0; i < count; ++i) {
      const double v = std::clamp(wave(static_cast<double>(i) / kRate), -1.0, 1.0);
      // The clamp comes first, so a full-scale wave stops at 30000, inside the 16-bit limit of
      // 32767.
      clip->samples.push_back(static_cast<std::int16_t>(std::lround(v * 30000.0)));
    }
    return clip;
  });
}

double pluck(double t, double at, double hz, double decay) {
  if (t < at) return 0.0;
  const double s = t - at;
  // Full level is reached after 2.5 ms, as 0.0025 * 400 = 1.
  const double attack = std::min(1.0, s * 400.0);
  return attack * std::exp(-s * decay) *
         (std::sin(kTwoPi * hz * s) + 0.3 * std::sin(kTwoPi * 2.0 * hz * s));
}

}  // namespace content::synth
