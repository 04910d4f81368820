#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class AudioSource;
}

namespace content {

// The screens' own sounds, made in code: a button's click, the car's fall, game over, a new
// record and a purchase refused. One lives on each scene's canvas, beside the source it plays
// through; every sound waits on the player's "sfx" switch.
class ScreenSounds : public sb::Component {
 public:
  static sb::Ref<ScreenSounds> instance;

  void click();
  void fall();
  void gameOver();
  void newRecord();
  void refused();

 protected:
  void onCreate() override;

 private:
  void play(const std::shared_ptr<const sb::AudioClip>& clip, float volume);
};

std::shared_ptr<const sb::AudioClip> clickClip();
std::shared_ptr<const sb::AudioClip> fallClip();
std::shared_ptr<const sb::AudioClip> gameOverClip();
std::shared_ptr<const sb::AudioClip> newRecordClip();
std::shared_ptr<const sb::AudioClip> refusedClip();

}  // namespace content
