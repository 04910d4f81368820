/*
 * Runs the drift sound through one source: Change and ChangeBack only assign its clip, while
 * PlayDriftSFX and StopDriftSFX start and stop it.
 */
#include "audio/DrfitSound.h"

#include "economy/PersistentKeys.h"
#include "platform/store/Store.h"

sb::Ref<DrfitSound> DrfitSound::instance;

void DrfitSound::onCreate() {
  if (!instance) instance = this;
  if (MusicSource) MusicSource->clip = Drift;
}

void DrfitSound::onStart() {
  // Muted by volume, so the settings panel can bring the sound back within the scene by raising
  // it.
  if (store().getInt(keys::sfx) == 0 && MusicSource) MusicSource->volume = 0.0f;
}

void DrfitSound::Change() {
  if (MusicSource) MusicSource->clip = DriftFinish;
}

void DrfitSound::ChangeBack() {
  if (MusicSource) MusicSource->clip = Drift;
}

void DrfitSound::PlayDriftSFX() {
  if (MusicSource) MusicSource->play();
}

void DrfitSound::StopDriftSFX() {
  if (MusicSource) MusicSource->stop();
}
