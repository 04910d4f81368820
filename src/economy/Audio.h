#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

// The run's shared sound source, on which the coins and the fortune wheel play, and the plus
// effects a coin leaves behind: plus1 at level 0, plus2 at levels 1 and 2, plus3 at 3 to 5.
class Audio : public sb::Component {
 public:
  static sb::Ref<Audio> instance;

  std::shared_ptr<const sb::AudioClip> Coin;
  sb::Template plus1;
  sb::Template plus2;
  sb::Template plus3;
  sb::Ref<sb::AudioSource> MusicSource;

  // Bound in the scene; no code calls it.
  void PlayMusic(std::shared_ptr<const sb::AudioClip> clip);

 protected:
  void onCreate() override;
  void onStart() override;  // silent while the player has the effects off
};
