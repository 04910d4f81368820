/*
 * Passes each source's settings to the backend once a frame and recycles voices through a spare
 * list. Sources point back at the system, so those pointers are cleared when it or its device
 * goes.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace sb {

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::afterUpdate(World& world) {
  for (AudioSource* s : sources_) s->sync(*backend_);
  backend_->advance(world.time().unscaledDeltaTime);
}

void AudioSystem::closeDevice() {
  for (AudioSource* s : sources_) s->system_ = nullptr;
  sources_.clear();
  // Spare ids name voices of the old backend and mean nothing to the next one.
  spare_.clear();
  backend_ = makeSoundBackend(false);
}

void AudioSystem::remove(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

VoiceId AudioSystem::takeVoice() {
  if (spare_.empty()) return backend_->createVoice();
  const VoiceId v = spare_.back();
  spare_.pop_back();
  return v;
}

// The voice is silenced but not destroyed, so takeVoice can hand it out again without creating
// one.
void AudioSystem::giveBack(VoiceId voice) {
  backend_->stop(voice);
  backend_->setLoop(voice, false);
  spare_.push_back(voice);
}

}  // namespace sb
