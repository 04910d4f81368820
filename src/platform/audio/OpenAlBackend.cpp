#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace sb {

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "no OpenAL device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    why = "no OpenAL context";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  auto backend = std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
  // OpenAL Soft's null output plays to nobody; tests and CI choose it by its driver list, and
  // the default device's name does not tell it apart.
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  backend->audible_ = !(drivers && std::string_view(drivers) == "null");
  return backend;
}

OpenAlBackend::~OpenAlBackend() {
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

VoiceId OpenAlBackend::createVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].used) {
      voices_[i].used = true;
      voices_[i].heldByApp = false;
      return static_cast<VoiceId>(i);
    }
  Voice v;
  alGenSources(1, &v.source);
  // Sounds are not placed in space: the game's sounds play at the listener.
  alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  v.used = true;
  voices_.push_back(v);
  return static_cast<VoiceId>(voices_.size() - 1);
}

void OpenAlBackend::destroyVoice(VoiceId voice) {
  Voice& v = voices_[voice];
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  alSourcef(v.source, AL_GAIN, 1.0f);
  alSourcef(v.source, AL_PITCH, 1.0f);
  alSourcei(v.source, AL_LOOPING, AL_FALSE);
  v.used = false;
  v.heldByApp = false;
}

unsigned OpenAlBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end() && !it->second.owner.expired()) return it->second.id;
  if (it != buffers_.end()) {
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  Buffer b;
  b.owner = clip;
  alGenBuffers(1, &b.id);
  const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(b.id, format, clip->samples.data(),
               static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
  buffers_[clip.get()] = b;
  return b.id;
}

void OpenAlBackend::start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip) {
  const ALuint source = voices_[voice].source;
  alSourceStop(source);
  if (!clip || clip->samples.empty()) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
  if (held_) {
    // Started while the application is away: it sounds when the application comes back.
    voices_[voice].heldByApp = true;
    return;
  }
  alSourcePlay(source);
}

void OpenAlBackend::pause(VoiceId voice) {
  voices_[voice].heldByApp = false;
  alSourcePause(voices_[voice].source);
}

void OpenAlBackend::resume(VoiceId voice) {
  ALint state = 0;
  alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &state);
  if (state != AL_PAUSED) return;
  if (held_)
    voices_[voice].heldByApp = true;
  else
    alSourcePlay(voices_[voice].source);
}

void OpenAlBackend::stop(VoiceId voice) {
  voices_[voice].heldByApp = false;
  alSourceStop(voices_[voice].source);
}

void OpenAlBackend::setGain(VoiceId voice, float gain) {
  alSourcef(voices_[voice].source, AL_GAIN, std::max(gain, 0.0f));
}

void OpenAlBackend::setPitch(VoiceId voice, float pitch) {
  // OpenAL takes only pitches above zero.
  alSourcef(voices_[voice].source, AL_PITCH, std::max(pitch, 0.01f));
}

void OpenAlBackend::setLoop(VoiceId voice, bool loop) {
  alSourcei(voices_[voice].source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlBackend::playing(VoiceId voice) const {
  if (voices_[voice].heldByApp) return true;
  ALint state = 0;
  alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenAlBackend::position(VoiceId voice) const {
  ALfloat seconds = 0.0f;
  alGetSourcef(voices_[voice].source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::setMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

void OpenAlBackend::pauseAll(bool paused) {
  if (paused == held_) return;
  held_ = paused;
  for (Voice& v : voices_) {
    if (!v.used) continue;
    if (paused) {
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        alSourcePause(v.source);
        v.heldByApp = true;
      }
    } else if (v.heldByApp) {
      v.heldByApp = false;
      alSourcePlay(v.source);
    }
  }
}

}  // namespace sb
