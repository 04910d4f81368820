#pragma once

#include <memory>
#include <vector>

#include "platform/audio/SoundBackend.h"
#include "platform/core/WorldSystem.h"

namespace sb {

class AudioSource;

// Owns the sound backend and, after the frame's updates, hands every source's volume, pitch and
// loop to it and moves the virtual clock on by the real frame time (sound does not slow down
// with the game's time scale).
class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(std::unique_ptr<SoundBackend> backend) : backend_(std::move(backend)) {
    spare_.reserve(SoundBackend::kVoiceRoom);
  }
  ~AudioSystem() override;

  SoundBackend& backend() { return *backend_; }
  // Holds every sound while the application is in the background or lost focus.
  void setApplicationPaused(bool paused) {
    applicationPaused_ = paused;
    backend_->pauseAll(applicationPaused_ || interrupted_);
  }
  // Holds every sound while something runs over the game (a full-screen advert). The two holds
  // are kept apart, so focus coming back does not let the sound out under an advert.
  void setInterrupted(bool held) {
    interrupted_ = held;
    backend_->pauseAll(applicationPaused_ || interrupted_);
  }
  // The whole mix's level over the sources' own volumes.
  void setMasterGain(float gain) { backend_->setMasterGain(gain); }

  void afterUpdate(World& world) override;
  // Closes the sound device now (a WAV written by OpenAL's wave driver is finished); every
  // source goes silent for good.
  void closeDevice();

  // For AudioSource.
  void add(AudioSource& source) { sources_.push_back(&source); }
  void remove(AudioSource& source);
  VoiceId takeVoice();
  void giveBack(VoiceId voice);

 private:
  std::unique_ptr<SoundBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<VoiceId> spare_;
  bool applicationPaused_ = false;
  bool interrupted_ = false;
};

}  // namespace sb
