#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "platform/audio/SoundBackend.h"

namespace sb {

// A sound backend still being opened on a thread of its own: opening OpenAL's device and
// context takes a few milliseconds, which overlap the window's opening. The first call waits
// until it is open, then every call goes straight to it.
class DeviceOpening : public SoundBackend {
 public:
  explicit DeviceOpening(std::future<std::unique_ptr<SoundBackend>> opening)
      : opening_(std::move(opening)) {}

  const char* name() const override { return open().name(); }
  bool audible() const override { return open().audible(); }
  VoiceId createVoice() override { return open().createVoice(); }
  void destroyVoice(VoiceId voice) override { open().destroyVoice(voice); }
  // Not worth waiting for the device: a clip prepared before it is open is prepared as it opens.
  void prepare(const std::shared_ptr<const AudioClip>& clip) override {
    if (backend_ || opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      open().prepare(clip);
    else
      waiting_.push_back(clip);
  }
  void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) override {
    open().start(voice, clip);
  }
  void pause(VoiceId voice) override { open().pause(voice); }
  void resume(VoiceId voice) override { open().resume(voice); }
  void stop(VoiceId voice) override { open().stop(voice); }
  void setGain(VoiceId voice, float gain) override { open().setGain(voice, gain); }
  void setPitch(VoiceId voice, float pitch) override { open().setPitch(voice, pitch); }
  void setLoop(VoiceId voice, bool loop) override { open().setLoop(voice, loop); }
  bool playing(VoiceId voice) const override { return open().playing(voice); }
  float position(VoiceId voice) const override { return open().position(voice); }
  void advance(float seconds) override { open().advance(seconds); }
  void pauseAll(bool paused) override { open().pauseAll(paused); }
  void setMasterGain(float gain) override { open().setMasterGain(gain); }

 private:
  SoundBackend& open() const {
    if (!backend_) {
      backend_ = opening_.get();
      for (const auto& clip : waiting_) backend_->prepare(clip);
      waiting_.clear();
    }
    return *backend_;
  }

  mutable std::future<std::unique_ptr<SoundBackend>> opening_;
  mutable std::unique_ptr<SoundBackend> backend_;
  mutable std::vector<std::shared_ptr<const AudioClip>> waiting_;
};

}  // namespace sb
