#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// The music player: one for the whole launch, kept across scene loads, so a track plays on
// while the player goes to the gallery and back.
class BackGroundSound : public sb::Component {
 public:
  static sb::Ref<BackGroundSound> instance;

  sb::Ref<sb::AudioSource> MusicSource1;
  // True for the launch until the achievements control has made its one restore (and reload).
  bool first_time = true;

  // The advert bridge holds the music while an advert plays and lets it go on afterwards.
  void SoundOn();
  void SoundOff();

 protected:
  void onCreate() override;
};
