#pragma once

#include <cstddef>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace sb {

using VoiceId = int;

// Voices that play clips: the OpenAL device, or the virtual backend that only keeps time.
class SoundBackend {
 public:
  // The voices a backend keeps room for ahead: more than the game ever plays at once, so that
  // a sound's first play mid-run takes no memory.
  static constexpr std::size_t kVoiceRoom = 64;
  virtual ~SoundBackend() = default;
  virtual const char* name() const = 0;
  // Whether anyone can hear what it plays (false for the virtual backend, which only keeps time).
  virtual bool audible() const { return true; }

  virtual VoiceId createVoice() = 0;
  virtual void destroyVoice(VoiceId voice) = 0;
  // Plays the clip from its start.
  // Makes ready what playing `clip` needs (the device's buffer), ahead of its first play.
  virtual void prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
  virtual void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) = 0;
  virtual void pause(VoiceId voice) = 0;
  virtual void resume(VoiceId voice) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  virtual void setPitch(VoiceId voice, float pitch) = 0;
  virtual void setLoop(VoiceId voice, bool loop) = 0;
  // Sounding or held by an application pause; false once paused by the game, stopped or ended.
  virtual bool playing(VoiceId voice) const = 0;
  virtual float position(VoiceId voice) const = 0;  // seconds into the clip

  // The time that passed since the last call, for backends that keep their own clock.
  virtual void advance(float /*seconds*/) {}
  // Holds every voice while the application is in the background.
  virtual void pauseAll(bool paused) = 0;
  // Scales everything that is heard (the listener's gain; above 1 amplifies).
  virtual void setMasterGain(float /*gain*/) {}
};

// OpenAL Soft on the default device, or the virtual backend, with one line saying so, when
// there is no device. `wantDevice` false picks the virtual backend silently; true returns at
// once, the device opening on a thread until the backend is first used.
std::unique_ptr<SoundBackend> makeSoundBackend(bool wantDevice);
// The same, opened here and now.
std::unique_ptr<SoundBackend> openDevice();

}  // namespace sb
