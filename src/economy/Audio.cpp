#include "economy/Audio.h"

#include "audio/SoundEffects.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

sb::Ref<Audio> Audio::instance;

namespace {
// Plus effects out at once: a second each, and a row of coins is picked up within a second.
constexpr std::size_t kPlusCopies = 6;
}  // namespace

void Audio::onCreate() {
  if (!instance) instance = this;
  // A plain play repeats until stopped; the coins' one-shots are not touched by this.
  if (MusicSource) MusicSource->loop = true;
}

void Audio::onStart() {
  if (!soundEffectsOn(store()) && MusicSource) MusicSource->volume = 0.0f;
  for (const sb::Template* plus : {&plus1, &plus2, &plus3})
    if (*plus) world().pools().prewarm(*plus, kPlusCopies);
  // The coin's chime is first played mid-run: the device's buffer for it is made now.
  if (auto* sounds = world().system<sb::AudioSystem>(); sounds && Coin)
    sounds->backend().prepare(Coin);
}

void Audio::PlayMusic(std::shared_ptr<const sb::AudioClip> clip) {
  if (MusicSource) MusicSource->playOneShot(std::move(clip));
}
