#include "audio/BackGroundSound.h"

#include "platform/core/World.h"

sb::Ref<BackGroundSound> BackGroundSound::instance;

void BackGroundSound::onCreate() {
  if (!instance) {
    instance = this;
    world().keepAlive(gameObject());
  } else {
    // Every load of scene 0 brings a player; the launch's first one goes on playing.
    world().destroy(*this);
  }
  first_time = true;
}

void BackGroundSound::SoundOn() {
  if (!MusicSource1 || MusicSource1->isPlaying()) return;
  if (MusicSource1->isPaused())
    MusicSource1->unPause();
  else
    MusicSource1->play();
}

void BackGroundSound::SoundOff() {
  if (MusicSource1 && MusicSource1->isPlaying()) MusicSource1->pause();
}
