#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundBackend.h"

namespace sb {

struct AlLibrary;

// Voices on OpenAL Soft sources; each clip is uploaded once into a buffer shared by every voice
// that plays it.
class OpenAlBackend : public SoundBackend {
 public:
  // Null when no device can be opened; `why` then says what went wrong.
  static std::unique_ptr<OpenAlBackend> open(std::string& why);
  ~OpenAlBackend() override;

  const char* name() const override { return "OpenAL"; }
  bool audible() const override { return audible_; }
  VoiceId createVoice() override;
  void destroyVoice(VoiceId voice) override;
  void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  void setGain(VoiceId voice, float gain) override;
  void setPitch(VoiceId voice, float pitch) override;
  void setLoop(VoiceId voice, bool loop) override;
  bool playing(VoiceId voice) const override;
  float position(VoiceId voice) const override;
  void pauseAll(bool paused) override;
  void setMasterGain(float gain) override;
  void prepare(const std::shared_ptr<const AudioClip>& clip) override { (void)bufferFor(clip); }

 private:
  OpenAlBackend(const AlLibrary& al, void* device, void* context)
      : al_(al), device_(device), context_(context) {
    voices_.reserve(kVoiceRoom);
    buffers_.reserve(kVoiceRoom);
  }
  unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);

  struct Buffer {
    std::weak_ptr<const AudioClip> owner;
    unsigned id = 0;
  };
  struct Voice {
    unsigned source = 0;
    bool used = false;
    bool heldByApp = false;
  };
  const AlLibrary& al_;
  void* device_;
  void* context_;
  std::vector<Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  bool held_ = false;
  bool audible_ = true;
};

}  // namespace sb
