#include "content/ScreenSounds.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundEffects.h"
#include "content/SynthClip.h"
#include "platform/audio/AudioSource.h"

namespace content {

using synth::kTwoPi;
using synth::make;
using synth::pluck;

sb::Ref<ScreenSounds> ScreenSounds::instance;

void ScreenSounds::onCreate() {
  instance = this;
  if (!gameObject().getComponent<sb::AudioSource>()) gameObject().addComponent<sb::AudioSource>();
}

void ScreenSounds::play(const std::shared_ptr<const sb::AudioClip>& clip, float volume) {
  if (!soundEffectsOn(store())) return;
  if (auto* source = gameObject().getComponent<sb::AudioSource>())
    source->playOneShot(clip, volume);
}

void ScreenSounds::click() { play(clickClip(), 0.5f); }
void ScreenSounds::fall() { play(fallClip(), 0.6f); }
void ScreenSounds::gameOver() { play(gameOverClip(), 0.55f); }
void ScreenSounds::newRecord() { play(newRecordClip(), 0.6f); }
void ScreenSounds::refused() { play(refusedClip(), 0.55f); }

// A short wooden tick with a bright edge: loud enough to feel, too short to tire.
std::shared_ptr<const sb::AudioClip> clickClip() {
  static const auto clip = make("click", 0.07, [](double t) {
    const double tick = std::exp(-t * 140.0) * std::sin(kTwoPi * 1800.0 * t);
    const double body = std::exp(-t * 60.0) * std::sin(kTwoPi * 620.0 * t);
    return 0.5 * tick + 0.45 * body;
  });
  return clip;
}

// A whistle falling away under a breath of wind, as the car drops into the void.
std::shared_ptr<const sb::AudioClip> fallClip() {
  static const auto clip = make("fall", 1.1, [](double t) {
    const double length = 1.1;
    // The pitch slides from 1100 Hz to 180 Hz; the phase is the sweep's integral.
    const double k = std::log(180.0 / 1100.0) / length;
    const double phase = kTwoPi * 1100.0 * (std::exp(k * t) - 1.0) / k;
    const double wind = std::sin(kTwoPi * 97.0 * t) * std::sin(kTwoPi * 143.0 * t * t);
    const double envelope = std::min(1.0, t * 30.0) * std::min(1.0, (length - t) * 4.0);
    return envelope * (0.5 * std::sin(phase) + 0.12 * wind);
  });
  return clip;
}

// Three falling notes, the last one long: the run is over, no drama.
std::shared_ptr<const sb::AudioClip> gameOverClip() {
  static const auto clip = make("gameover", 1.4, [](double t) {
    const double notes[3] = {523.25, 415.3, 349.23};
    double v = 0.0;
    for (int i = 0; i < 3; ++i) v += pluck(t, 0.16 * i, notes[i], i == 2 ? 2.2 : 6.0);
    return 0.4 * v * std::min(1.0, (1.4 - t) * 12.0);
  });
  return clip;
}

// A rising run of five and a shimmering high chord for a best beaten.
std::shared_ptr<const sb::AudioClip> newRecordClip() {
  static const auto clip = make("record", 1.8, [](double t) {
    const double notes[5] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
    double v = 0.0;
    for (int i = 0; i < 5; ++i) v += pluck(t, 0.08 * i, notes[i], i == 4 ? 1.6 : 8.0);
    const double shimmer =
        0.3 * pluck(t, 0.4, 1567.98, 2.0) * (1.0 + 0.3 * std::sin(kTwoPi * 7.0 * t));
    return 0.32 * (v + shimmer) * std::min(1.0, (1.8 - t) * 10.0);
  });
  return clip;
}

// Two low buzzes: the shop says no.
std::shared_ptr<const sb::AudioClip> refusedClip() {
  static const auto clip = make("refused", 0.36, [](double t) {
    const double gate = (t < 0.13 || (t > 0.2 && t < 0.33)) ? 1.0 : 0.0;
    const double tone = std::sin(kTwoPi * 196.0 * t) + 0.4 * std::sin(kTwoPi * 392.0 * t + 0.5);
    return 0.4 * gate * tone;
  });
  return clip;
}

}  // namespace content
