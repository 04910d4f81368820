/*
 * Synthesises the unlock sound instead of loading it: three staggered notes are summed as doubles,
 * then scaled and clamped to 16-bit samples. The static pointer keeps the finished clip for later
 * calls.
 */
#include "content/achievements/UnlockChime.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipCache.h"

namespace content {

std::shared_ptr<const sb::AudioClip> unlockChime() {
  static const std::shared_ptr<const sb::AudioClip> chime = sb::cachedClip("AchievementUnlock", [] {
    auto clip = std::make_shared<sb::AudioClip>();
    clip->name = "AchievementUnlock";
    const double notes[] = {1046.5, 1318.5, 1568.0};  // C6, E6, G6
    const double spacing = 0.09, ring = 0.35;
    // Its source plays at full volume, so the clip itself is soft: about 10 dB over the engine.
    const double kLevel = 2300.0;
    // 0.18 + 0.35 = 0.53 s in all; each note rings to the end, so the last gets 0.35 s.
    const int total = static_cast<int>((spacing * 2 + ring) * clip->sampleRate);
    std::vector<double> mix(total, 0.0);
    for (int n = 0; n < 3; ++n) {
      const int start = static_cast<int>(n * spacing * clip->sampleRate);
      for (int i = start; i < total; ++i) {
        const double t = static_cast<double>(i - start) / clip->sampleRate;
        // The 2.5 ms linear rise avoids a click at the note's start; the decay leaves about 4%
        // after 0.35 s.
        const double envelope = std::exp(-t * 9.0) * std::min(1.0, t * 400.0);
        const double w = 2.0 * 3.14159265358979 * notes[n] * t;
        mix[i] += envelope * (std::sin(w) + 0.3 * std::sin(2.0 * w));
      }
    }
    clip->samples.reserve(total);
    for (double v : mix)
      clip->samples.push_back(static_cast<std::int16_t>(std::clamp(v * kLevel, -32767.0, 32767.0)));
    return clip;
  });
  return chime;
}

}  // namespace content
