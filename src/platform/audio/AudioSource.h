#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBackend.h"
#include "platform/core/Component.h"

namespace sb {

class AudioSystem;

// Plays a clip on its object. volume, pitch and loop may change at any time and take effect in
// the same frame. One-shots play over the main clip and do not replace it. Hiding the object or
// switching the component off stops it, and a hidden source does not start.
class AudioSource : public Component {
 public:
  using ListKind = AudioSource;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = false;  // play the clip when the component first runs

  void play();
  void playOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
  void pause();
  void unPause();
  // Stops the clip and every one-shot still sounding.
  void stop();
  // The clip or a one-shot is sounding (a game pause stops this being true).
  bool isPlaying() const;
  // Paused by pause() and waiting for unPause().
  bool isPaused() const { return paused_; }
  float playbackTime() const;  // seconds into the clip

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  struct Shot {
    VoiceId voice;
    float volumeScale;
  };
  SoundBackend* backend() const;
  void sync(SoundBackend& backend);

  AudioSystem* system_ = nullptr;
  VoiceId voice_ = -1;
  bool paused_ = false;
  std::vector<Shot> shots_;
};

}  // namespace sb
