/*
 * Fills a table of OpenAL entry points from a shared library whose file name is fixed per platform
 * at compile time. The table is a function-local static, so threads racing on the first call wait
 * for one load, and later calls only fetch its result.
 */
#include "platform/audio/AlLibrary.h"

#include "platform/app/LoadedLibrary.h"

namespace sb {
namespace {

#if defined(_WIN32)
constexpr const char* kFile = "OpenAL32.dll";
#elif defined(__APPLE__)
constexpr const char* kFile = "libopenal.1.dylib";
#elif defined(__ANDROID__)
constexpr const char* kFile = "libopenal.so";
#else
// The name with the major version is the one the runtime package installs; the bare .so usually
// comes with the development package.
constexpr const char* kFile = "libopenal.so.1";
#endif

}  // namespace

const AlLibrary* alLibrary(const char** why) {
  // The string picks the function, so a wrong one still compiles. A function added to AlLibrary
  // needs its own line here.
  static const LoadedTable<AlLibrary> loaded(kFile, [](LoadedLibrary& library, AlLibrary& f) {
    library.find(f.alcOpenDevice, "alcOpenDevice");
    library.find(f.alcCloseDevice, "alcCloseDevice");
    library.find(f.alcCreateContext, "alcCreateContext");
    library.find(f.alcDestroyContext, "alcDestroyContext");
    library.find(f.alcMakeContextCurrent, "alcMakeContextCurrent");
    library.find(f.alGenSources, "alGenSources");
    library.find(f.alDeleteSources, "alDeleteSources");
    library.find(f.alSourcei, "alSourcei");
    library.find(f.alSourcef, "alSourcef");
    library.find(f.alSource3f, "alSource3f");
    library.find(f.alGetSourcei, "alGetSourcei");
    library.find(f.alGetSourcef, "alGetSourcef");
    library.find(f.alSourcePlay, "alSourcePlay");
    library.find(f.alSourcePause, "alSourcePause");
    library.find(f.alSourceStop, "alSourceStop");
    library.find(f.alGenBuffers, "alGenBuffers");
    library.find(f.alDeleteBuffers, "alDeleteBuffers");
    library.find(f.alBufferData, "alBufferData");
    library.find(f.alListenerf, "alListenerf");
  });
  return loaded.get(why);
}

}  // namespace sb
