#pragma once

#include <vector>

#include "platform/audio/SoundBackend.h"

namespace sb {

// Plays nothing and keeps exact time: each voice moves through its clip by the frame time times
// its pitch, so "still playing" and "the clip ended" come out as on a device. Tests and
// headless runs use it.
class VirtualSoundBackend : public SoundBackend {
 public:
  VirtualSoundBackend() { voices_.reserve(kVoiceRoom); }
  const char* name() const override { return "virtual"; }
  bool audible() const override { return false; }
  VoiceId createVoice() override;
  void destroyVoice(VoiceId voice) override;
  void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  void setGain(VoiceId voice, float gain) override { voices_[voice].gain = gain; }
  void setPitch(VoiceId voice, float pitch) override { voices_[voice].pitch = pitch; }
  void setLoop(VoiceId voice, bool loop) override { voices_[voice].loop = loop; }
  bool playing(VoiceId voice) const override;
  float position(VoiceId voice) const override { return voices_[voice].position; }
  void advance(float seconds) override;
  void pauseAll(bool paused) override { held_ = paused; }

  float gain(VoiceId voice) const { return voices_[voice].gain; }

 private:
  enum class State { Stopped, Playing, Paused };
  struct Voice {
    bool used = false;
    std::shared_ptr<const AudioClip> clip;
    State state = State::Stopped;
    float position = 0.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
  };
  std::vector<Voice> voices_;
  bool held_ = false;
};

}  // namespace sb
