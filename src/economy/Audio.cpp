#include "economy/Audio.h"

#include "audio/SoundEffects.h"

sb::Ref<Audio> Audio::instance;

void Audio::onCreate() {
  if (!instance) instance = this;
  // A plain play repeats until stopped; the coins' one-shots are not touched by this.
  if (MusicSource) MusicSource->loop = true;
}

void Audio::onStart() {
  if (!soundEffectsOn(store()) && MusicSource) MusicSource->volume = 0.0f;
}

void Audio::PlayMusic(std::shared_ptr<const sb::AudioClip> clip) {
  if (MusicSource) MusicSource->playOneShot(std::move(clip));
}
