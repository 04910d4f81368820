/*
 * Plays through voices borrowed from the world's AudioSystem: one main voice, taken at the first
 * play and kept until the source is destroyed, and one more for each one-shot, given back once it
 * has ended. Playing, pausing, stopping and the queries go through backend(), which is null when
 * there is no system, and then do nothing. AudioSystem calls sync once a frame to pass on changed
 * settings and collect finished one-shots.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace sb {

void AudioSource::onCreate() {
  system_ = world().system<AudioSystem>();
  if (system_) system_->add(*this);
  // A few one-shots at once (a coin's chime over its last): room now, not at the first pick-up.
  shots_.reserve(4);
}

void AudioSource::onStart() {
  if (playOnAwake) play();
}

// The system clears system_ itself when it closes or goes first; its voices are then no longer
// this source's to return.
void AudioSource::onDestroy() {
  if (!system_) return;
  if (voice_ >= 0) system_->giveBack(voice_);
  for (const Shot& s : shots_) system_->giveBack(s.voice);
  shots_.clear();
  voice_ = -1;
  system_->remove(*this);
  system_ = nullptr;
}

SoundBackend* AudioSource::backend() const { return system_ ? &system_->backend() : nullptr; }

void AudioSource::play() {
  SoundBackend* b = backend();
  if (!b || !clip || !isActiveAndEnabled()) return;
  if (voice_ < 0) voice_ = system_->takeVoice();
  // The settings go in before the start, so the first samples already sound with them.
  b->setGain(voice_, volume);
  b->setPitch(voice_, pitch);
  b->setLoop(voice_, loop);
  b->start(voice_, clip);
  paused_ = false;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  SoundBackend* b = backend();
  if (!b || !shot || !isActiveAndEnabled()) return;
  const VoiceId v = system_->takeVoice();
  b->setGain(v, volume * volumeScale);
  b->setPitch(v, pitch);
  b->setLoop(v, false);
  b->start(v, shot);
  // The scale is kept because sync works the gain out anew each frame: volume 0.5 and scale 0.5
  // give 0.25, and raising volume to 1 gives 0.5.
  shots_.push_back({v, volumeScale});
}

void AudioSource::pause() {
  SoundBackend* b = backend();
  if (!b) return;
  // A paused voice does not count as playing, so this flag is what stops sync from taking a held
  // one-shot for a finished one.
  paused_ = true;
  if (voice_ >= 0) b->pause(voice_);
  for (const Shot& s : shots_) b->pause(s.voice);
}

void AudioSource::unPause() {
  SoundBackend* b = backend();
  if (!b || !paused_) return;
  paused_ = false;
  if (voice_ >= 0) b->resume(voice_);
  for (const Shot& s : shots_) b->resume(s.voice);
}

void AudioSource::stop() {
  SoundBackend* b = backend();
  if (!b) return;
  paused_ = false;
  if (voice_ >= 0) b->stop(voice_);
  for (const Shot& s : shots_) system_->giveBack(s.voice);
  shots_.clear();
}

bool AudioSource::isPlaying() const {
  const SoundBackend* b = backend();
  if (!b) return false;
  if (voice_ >= 0 && b->playing(voice_)) return true;
  return std::any_of(shots_.begin(), shots_.end(),
                     [b](const Shot& s) { return b->playing(s.voice); });
}

float AudioSource::playbackTime() const {
  const SoundBackend* b = backend();
  return b && voice_ >= 0 ? b->position(voice_) : 0.0f;
}

void AudioSource::sync(SoundBackend& b) {
  // A hidden or switched-off source falls silent, as the object's sound goes with the object.
  if (!isActiveAndEnabled()) {
    if (voice_ >= 0 && b.playing(voice_)) b.stop(voice_);
    if (!shots_.empty()) stop();
    return;
  }
  if (voice_ >= 0) {
    b.setGain(voice_, volume);
    b.setPitch(voice_, pitch);
    b.setLoop(voice_, loop);
  }
  // Finished one-shots hand their voices back; paused ones wait for unPause.
  for (std::size_t i = 0; i < shots_.size();) {
    if (!paused_ && !b.playing(shots_[i].voice)) {
      system_->giveBack(shots_[i].voice);
      // The last shot fills the gap and i stays put, so the moved one is looked at next; order
      // does not matter here.
      shots_[i] = shots_.back();
      shots_.pop_back();
    } else {
      b.setGain(shots_[i].voice, volume * shots_[i].volumeScale);
      b.setPitch(shots_[i].voice, pitch);
      ++i;
    }
  }
}

}  // namespace sb
