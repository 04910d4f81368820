/*
 * Counts timeleft down while countdown is set; once it drops below zero, the shared source's pitch
 * returns to 1 and the count stops.
 */
#include "economy/CoinSoundEffect.h"

#include "economy/Audio.h"
#include "platform/audio/AudioSource.h"

sb::Ref<CoinSoundEffect> CoinSoundEffect::instance;

void CoinSoundEffect::onCreate() {
  if (!instance) instance = this;
}

void CoinSoundEffect::onLateUpdate() {
  if (!countdown || !(timeleft > 0.0f)) return;
  timeleft -= time().deltaTime;
  if (timeleft < 0.0f) {
    if (Audio::instance && Audio::instance->MusicSource) Audio::instance->MusicSource->pitch = 1.0f;
    countdown = false;
  }
}
