#include "content/CarSoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/ClipCache.h"

namespace content {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kRate = 44100;
// The screech is bright and its source plays at 0.4: kept well under full scale, it sits a
// little over the engine and the music instead of cutting through them.
constexpr double kScreechPeak = 0.27;

// A small fixed-seed generator, so the clips are the same on every launch.
struct Noise {
  std::uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};

std::shared_ptr<sb::AudioClip> toClip(const char* name, std::vector<double>& mix, double peak) {
  double mean = 0.0;
  for (double v : mix) mean += v;
  mean /= static_cast<double>(mix.size());
  double top = 1e-9;
  for (double& v : mix) top = std::max(top, std::abs(v -= mean));
  auto clip = std::make_shared<sb::AudioClip>();
  clip->name = name;
  clip->sampleRate = kRate;
  clip->samples.reserve(mix.size());
  for (double v : mix)
    clip->samples.push_back(static_cast<std::int16_t>(std::lround(v / top * peak * 32767.0)));
  return clip;
}

// A band-pass run round the buffer twice, so that its state at the end matches the start and
// the filtered noise loops without a seam.
void bandPassInLoop(std::vector<double>& x, double centre, double q) {
  const double w = kTwoPi * centre / kRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  const double b0 = alpha / a0, b2 = -alpha / a0;
  const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
  const std::vector<double> in = x;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < in.size(); ++i) {
      const double y = b0 * in[i] + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = in[i];
      y2 = y1;
      y1 = y;
      if (pass == 1) x[i] = y;
    }
}

// The tyre's squeal: a bright tone that wavers as the rubber grips and slips, over hiss. Every
// wobble makes a whole number of turns in `seconds`, so the clip loops cleanly; `fall` lowers
// the tone towards the end as the tyre finds its grip.
std::vector<double> screech(double seconds, double fall, std::uint32_t seed) {
  const int n = static_cast<int>(seconds * kRate);
  const double turns = 1.0 / seconds;  // the slowest wobble that loops
  std::vector<double> hiss(n);
  Noise noise{seed};
  for (double& v : hiss) v = noise.next();
  bandPassInLoop(hiss, 2900.0, 1.4);
  std::vector<double> mix(n);
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double along = t / seconds;
    const double f = 1380.0 * (1.0 - fall * along * along) +
                     55.0 * std::sin(kTwoPi * 5 * turns * t) +
                     22.0 * std::sin(kTwoPi * 17 * turns * t + 1.3);
    phase += kTwoPi * f / kRate;
    const double flutter = 0.78 + 0.22 * std::sin(kTwoPi * 9 * turns * t + 0.4);
    const double tone =
        std::sin(phase) + 0.38 * std::sin(2.0 * phase + 0.5) + 0.14 * std::sin(3.0 * phase + 1.1);
    mix[i] = flutter * tone + 2.4 * hiss[i];
  }
  return mix;
}

}  // namespace

std::shared_ptr<const sb::AudioClip> engineClip() {
  static const std::shared_ptr<const sb::AudioClip> clip = sb::cachedClip("Engine", [] {
    // One firing every 400 samples (about 110 Hz at pitch 1; 44 Hz at the idle pitch of 0.4),
    // four cylinders a little unlike each other, which gives the engine its lumpy beat.
    constexpr int kPeriod = 400;
    constexpr int kFirings = 64;
    constexpr int n = kPeriod * kFirings;
    const double cylinder[4] = {1.0, 0.84, 0.95, 0.78};
    std::vector<double> mix(n, 0.0);
    Noise noise{0x5eed};
    for (int k = 0; k < kFirings; ++k) {
      const double strength = cylinder[k % 4] * (1.0 + 0.08 * noise.next());
      // Each firing rings on into the next ones; it wraps round so the loop has no seam.
      for (int j = 0; j < 3 * kPeriod; ++j) {
        const double t = static_cast<double>(j) / kRate;
        const double thump = std::exp(-t / 0.0065) * std::sin(kTwoPi * 115.0 * t);
        const double body = std::exp(-t / 0.0032) * std::sin(kTwoPi * 420.0 * t);
        const double rasp = std::exp(-t / 0.0011) * std::sin(kTwoPi * 1350.0 * t);
        const double breath = std::exp(-t / 0.002) * noise.next();
        mix[(k * kPeriod + j) % n] +=
            strength * (1.1 * thump + 0.8 * body + 0.35 * rasp + 0.12 * breath);
      }
    }
    // Driven hard into a soft clip, so it stays full at the low volume the car plays it at.
    double top = 1e-9;
    for (double v : mix) top = std::max(top, std::abs(v));
    for (double& v : mix) v = std::tanh(3.0 * v / top);
    return toClip("Engine", mix, 0.92);
  });
  return clip;
}

std::shared_ptr<const sb::AudioClip> driftClip() {
  static const std::shared_ptr<const sb::AudioClip> clip = sb::cachedClip("Drift", [] {
    std::vector<double> mix = screech(1.2, 0.0, 0xd1f7);
    return toClip("Drift", mix, kScreechPeak);
  });
  return clip;
}

std::shared_ptr<const sb::AudioClip> driftFinishClip() {
  static const std::shared_ptr<const sb::AudioClip> clip = sb::cachedClip("DriftFinish", [] {
    const double seconds = 0.5;
    std::vector<double> mix = screech(seconds, 0.18, 0xf1a1);
    const double n = static_cast<double>(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double rise = std::min(1.0, t / 0.012);  // joins the clip before it softly
      const double release = std::clamp((n - static_cast<double>(i)) / (0.22 * kRate), 0.0, 1.0);
      mix[i] *= rise * release * release;
    }
    return toClip("DriftFinish", mix, kScreechPeak);
  });
  return clip;
}

}  // namespace content
