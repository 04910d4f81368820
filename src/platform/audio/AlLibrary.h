#pragma once

#include <AL/al.h>
#include <AL/alc.h>

namespace sb {

// OpenAL, loaded by the thread that opens the sound device instead of with the program, so that
// loading it overlaps the window's opening as the device's opening does. The functions the sound
// backend calls, under their own names.
struct AlLibrary {
  decltype(&::alcOpenDevice) alcOpenDevice;
  decltype(&::alcCloseDevice) alcCloseDevice;
  decltype(&::alcCreateContext) alcCreateContext;
  decltype(&::alcDestroyContext) alcDestroyContext;
  decltype(&::alcMakeContextCurrent) alcMakeContextCurrent;
  decltype(&::alGenSources) alGenSources;
  decltype(&::alDeleteSources) alDeleteSources;
  decltype(&::alSourcei) alSourcei;
  decltype(&::alSourcef) alSourcef;
  decltype(&::alSource3f) alSource3f;
  decltype(&::alGetSourcei) alGetSourcei;
  decltype(&::alGetSourcef) alGetSourcef;
  decltype(&::alSourcePlay) alSourcePlay;
  decltype(&::alSourcePause) alSourcePause;
  decltype(&::alSourceStop) alSourceStop;
  decltype(&::alGenBuffers) alGenBuffers;
  decltype(&::alDeleteBuffers) alDeleteBuffers;
  decltype(&::alBufferData) alBufferData;
  decltype(&::alListenerf) alListenerf;
};

// The library, loaded on the first call (from any thread); null when it cannot be, with why in
// `why`.
const AlLibrary* alLibrary(const char** why = nullptr);

}  // namespace sb
