/*
 * Simulates playback by arithmetic alone. A voice id is an index into one vector, and the control
 * calls only change that voice's state or settings. Positions move and clips end in advance, so
 * playing reports a finish only after the advance that reached it.
 */
#include "platform/audio/VirtualSoundBackend.h"

#include <algorithm>
#include <cmath>

namespace sb {

VoiceId VirtualSoundBackend::createVoice() {
  // The lowest free slot is reused before the vector grows, so an id kept after destroyVoice may
  // come to name a newer voice.
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].used) {
      voices_[i] = Voice{};
      voices_[i].used = true;
      return static_cast<VoiceId>(i);
    }
  voices_.push_back(Voice{});
  voices_.back().used = true;
  return static_cast<VoiceId>(voices_.size() - 1);
}

void VirtualSoundBackend::destroyVoice(VoiceId voice) { voices_[voice] = Voice{}; }

void VirtualSoundBackend::start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) {
  Voice& v = voices_[voice];
  v.clip = clip;
  v.position = 0.0f;
  // A null or empty clip leaves the voice stopped, so advance can read the clip of a playing voice
  // and divide by its length.
  v.state = clip && clip->length() > 0.0f ? State::Playing : State::Stopped;
}

void VirtualSoundBackend::pause(VoiceId voice) {
  if (voices_[voice].state == State::Playing) voices_[voice].state = State::Paused;
}

void VirtualSoundBackend::resume(VoiceId voice) {
  if (voices_[voice].state == State::Paused) voices_[voice].state = State::Playing;
}

void VirtualSoundBackend::stop(VoiceId voice) {
  voices_[voice].state = State::Stopped;
  voices_[voice].position = 0.0f;
}

bool VirtualSoundBackend::playing(VoiceId voice) const {
  return voices_[voice].state == State::Playing;
}

void VirtualSoundBackend::advance(float seconds) {
  if (held_) return;
  for (Voice& v : voices_) {
    if (v.state != State::Playing) continue;
    const float length = v.clip->length();
    // OpenAL does not play backwards either: a pitch at or below zero holds the voice still.
    v.position += seconds * std::max(v.pitch, 0.0f);
    if (v.position < length) continue;
    if (v.loop) {
      // Keeps the overshoot, even across several loops in one step: with a 2 s clip, 4.5 becomes
      // 0.5.
      v.position = std::fmod(v.position, length);
    } else {
      v.state = State::Stopped;
      v.position = 0.0f;
    }
  }
}

}  // namespace sb
