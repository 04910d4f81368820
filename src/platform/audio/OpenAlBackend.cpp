/*
 * Plays voices on OpenAL sources, a VoiceId being an index into voices_. Destroyed voices keep
 * their slot and source for reuse, so the other ids stay valid. held_ is the application-wide
 * hold, and heldByApp marks the voices to be played when it lifts: start, resume and pauseAll set
 * the mark, pause and stop clear it, and playing counts a marked voice as sounding.
 */
#include "platform/audio/OpenAlBackend.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/AlLibrary.h"

namespace sb {

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& why) {
  const char* unloaded = nullptr;
  const AlLibrary* al = alLibrary(&unloaded);
  if (!al) {
    why = unloaded;
    return nullptr;
  }
  ALCdevice* device = al->alcOpenDevice(nullptr);
  if (!device) {
    why = "no OpenAL device";
    return nullptr;
  }
  ALCcontext* context = al->alcCreateContext(device, nullptr);
  // What was opened is undone in reverse order, since OpenAL will not close a device that still
  // has a context.
  if (!context || !al->alcMakeContextCurrent(context)) {
    why = "no OpenAL context";
    if (context) al->alcDestroyContext(context);
    al->alcCloseDevice(device);
    return nullptr;
  }
  auto backend = std::unique_ptr<OpenAlBackend>(new OpenAlBackend(*al, device, context));
  // OpenAL Soft's null output plays to nobody; tests and CI choose it by its driver list, and
  // the default device's name does not tell it apart.
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  // Only the exact value "null" counts as silent; a list such as "pulse,null" may still reach a
  // real device.
  backend->audible_ = !(drivers && std::string_view(drivers) == "null");
  return backend;
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to a
// source.
OpenAlBackend::~OpenAlBackend() {
  for (Voice& v : voices_) {
    al_.alSourceStop(v.source);
    al_.alDeleteSources(1, &v.source);
  }
  for (auto& [clip, buffer] : buffers_) al_.alDeleteBuffers(1, &buffer.id);
  al_.alcMakeContextCurrent(nullptr);
  al_.alcDestroyContext(static_cast<ALCcontext*>(context_));
  al_.alcCloseDevice(static_cast<ALCdevice*>(device_));
}

VoiceId OpenAlBackend::createVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].used) {
      voices_[i].used = true;
      voices_[i].heldByApp = false;
      return static_cast<VoiceId>(i);
    }
  Voice v;
  al_.alGenSources(1, &v.source);
  // Sounds are not placed in space: the game's sounds play at the listener.
  al_.alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
  al_.alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  v.used = true;
  voices_.push_back(v);
  return static_cast<VoiceId>(voices_.size() - 1);
}

// Returns the source to OpenAL's default settings, as createVoice hands it out again without
// touching them. Detaching the buffer also leaves that buffer free to be deleted.
void OpenAlBackend::destroyVoice(VoiceId voice) {
  Voice& v = voices_[voice];
  al_.alSourceStop(v.source);
  al_.alSourcei(v.source, AL_BUFFER, 0);
  al_.alSourcef(v.source, AL_GAIN, 1.0f);
  al_.alSourcef(v.source, AL_PITCH, 1.0f);
  al_.alSourcei(v.source, AL_LOOPING, AL_FALSE);
  v.used = false;
  v.heldByApp = false;
}

// Buffers are keyed by the clip's address, which a new clip may take over once the old one is
// freed. The weak owner shows this: if it has expired, the entry belongs to a dead clip and is
// uploaded afresh. It does not keep the clip alive.
unsigned OpenAlBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end() && !it->second.owner.expired()) return it->second.id;
  if (it != buffers_.end()) {
    al_.alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  Buffer b;
  b.owner = clip;
  al_.alGenBuffers(1, &b.id);
  const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400.
  al_.alBufferData(b.id, format, clip->samples.data(),
                   static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)),
                   clip->sampleRate);
  buffers_[clip.get()] = b;
  return b.id;
}

void OpenAlBackend::start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) {
  const ALuint source = voices_[voice].source;
  // OpenAL does not let a playing or paused source change its buffer, so the stop comes first; it
  // also makes the next play begin at the start.
  al_.alSourceStop(source);
  if (!clip || clip->samples.empty()) return;
  al_.alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
  if (held_) {
    // Started while the application is away: it sounds when the application comes back.
    voices_[voice].heldByApp = true;
    return;
  }
  al_.alSourcePlay(source);
}

void OpenAlBackend::pause(VoiceId voice) {
  // Without this the end of a hold would play a voice that the game has paused meanwhile.
  voices_[voice].heldByApp = false;
  al_.alSourcePause(voices_[voice].source);
}

void OpenAlBackend::resume(VoiceId voice) {
  ALint state = 0;
  al_.alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &state);
  // Playing a stopped or finished source would start it again from the beginning.
  if (state != AL_PAUSED) return;
  if (held_)
    voices_[voice].heldByApp = true;
  else
    al_.alSourcePlay(voices_[voice].source);
}

void OpenAlBackend::stop(VoiceId voice) {
  voices_[voice].heldByApp = false;
  al_.alSourceStop(voices_[voice].source);
}

void OpenAlBackend::setGain(VoiceId voice, float gain) {
  al_.alSourcef(voices_[voice].source, AL_GAIN, std::max(gain, 0.0f));
}

void OpenAlBackend::setPitch(VoiceId voice, float pitch) {
  // OpenAL takes only pitches above zero.
  al_.alSourcef(voices_[voice].source, AL_PITCH, std::max(pitch, 0.01f));
}

void OpenAlBackend::setLoop(VoiceId voice, bool loop) {
  al_.alSourcei(voices_[voice].source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlBackend::playing(VoiceId voice) const {
  // During a hold the source itself reads as paused; without the mark AudioSource::sync would give
  // back one-shots that have yet to finish.
  if (voices_[voice].heldByApp) return true;
  ALint state = 0;
  al_.alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenAlBackend::position(VoiceId voice) const {
  ALfloat seconds = 0.0f;
  al_.alGetSourcef(voices_[voice].source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::setMasterGain(float gain) { al_.alListenerf(AL_GAIN, gain); }

// Only voices sounding as the hold begins are marked. With A playing and B paused by the game, the
// hold marks A, and lifting it plays A and leaves B paused.
void OpenAlBackend::pauseAll(bool paused) {
  if (paused == held_) return;
  held_ = paused;
  for (Voice& v : voices_) {
    if (!v.used) continue;
    if (paused) {
      ALint state = 0;
      al_.alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        al_.alSourcePause(v.source);
        v.heldByApp = true;
      }
    } else if (v.heldByApp) {
      v.heldByApp = false;
      al_.alSourcePlay(v.source);
    }
  }
}

}  // namespace sb
