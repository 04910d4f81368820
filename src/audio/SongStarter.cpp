/*
 * Starts the stored track on the shared music player and stores the number of whichever track it
 * starts. The first instance is kept across scene loads and later ones remove themselves.
 */
#include "audio/SongStarter.h"

#include "audio/BackGroundSound.h"
#include "economy/PersistentKeys.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"

sb::Ref<SongStarter> SongStarter::instance;

void SongStarter::onCreate() {
  if (instance) {
    world().destroy(*this);
    return;
  }
  instance = this;
  world().keepAlive(gameObject());
}

void SongStarter::onStart() {
  // Read in the first run rather than at creation, because BackGroundSound sets its instance in
  // its own onCreate.
  switch (store().getInt(keys::choosensong)) {
    case 1:
      SongOne();
      break;
    case 2:
      SongTwo();
      break;
    case 3:
      SongThree();
      break;
    case 4:
      SongFour();
      break;
    default:
      break;  // an unknown track starts nothing
  }
}

void SongStarter::SongOne() { play(one, 1); }
void SongStarter::SongTwo() { play(two, 2); }
void SongStarter::SongThree() { play(three, 3); }
void SongStarter::SongFour() { play(four, 4); }

void SongStarter::play(const std::shared_ptr<const sb::AudioClip>& clip, int track) {
  if (BackGroundSound::instance && BackGroundSound::instance->MusicSource1) {
    sb::AudioSource& music = *BackGroundSound::instance->MusicSource1;
    music.clip = clip;
    music.play();
  }
  // Stored even when there is no music player to start the track on.
  store().setInt(keys::choosensong, track);
}
