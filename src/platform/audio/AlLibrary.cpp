#include "platform/audio/AlLibrary.h"

#include <SDL.h>

#include <string>
#include <type_traits>

namespace sb {
namespace {

#if defined(_WIN32)
constexpr const char* kFile = "OpenAL32.dll";
#elif defined(__APPLE__)
constexpr const char* kFile = "libopenal.1.dylib";
#elif defined(__ANDROID__)
constexpr const char* kFile = "libopenal.so";
#else
constexpr const char* kFile = "libopenal.so.1";
#endif

struct Loaded {
  AlLibrary functions{};
  bool ok = false;
  std::string why;
};

Loaded load() {
  Loaded l;
  // Kept loaded for the rest of the program, as a library linked in would be.
  void* object = SDL_LoadObject(kFile);
  if (!object) {
    l.why = std::string("cannot load ") + kFile + ": " + SDL_GetError();
    return l;
  }
  l.ok = true;
  auto find = [&](auto& into, const char* name) {
    into =
        reinterpret_cast<std::remove_reference_t<decltype(into)>>(SDL_LoadFunction(object, name));
    if (!into && l.ok) l.why = std::string(kFile) + " has no " + name;
    l.ok = l.ok && into;
  };
  AlLibrary& f = l.functions;
  find(f.alcOpenDevice, "alcOpenDevice");
  find(f.alcCloseDevice, "alcCloseDevice");
  find(f.alcCreateContext, "alcCreateContext");
  find(f.alcDestroyContext, "alcDestroyContext");
  find(f.alcMakeContextCurrent, "alcMakeContextCurrent");
  find(f.alGenSources, "alGenSources");
  find(f.alDeleteSources, "alDeleteSources");
  find(f.alSourcei, "alSourcei");
  find(f.alSourcef, "alSourcef");
  find(f.alSource3f, "alSource3f");
  find(f.alGetSourcei, "alGetSourcei");
  find(f.alGetSourcef, "alGetSourcef");
  find(f.alSourcePlay, "alSourcePlay");
  find(f.alSourcePause, "alSourcePause");
  find(f.alSourceStop, "alSourceStop");
  find(f.alGenBuffers, "alGenBuffers");
  find(f.alDeleteBuffers, "alDeleteBuffers");
  find(f.alBufferData, "alBufferData");
  find(f.alListenerf, "alListenerf");
  return l;
}

}  // namespace

const AlLibrary* alLibrary(const char** why) {
  static const Loaded loaded = load();
  if (why) *why = loaded.why.c_str();
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace sb
