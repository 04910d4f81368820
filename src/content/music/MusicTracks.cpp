#include "content/music/MusicTracks.h"

#include <string>

#include "platform/audio/AudioSystem.h"

namespace content {
namespace {

constexpr const char* kNames[kTrackCount] = {"Sunny Road", "Night Drive", "Coastline", "Redline"};

const MusicTracks& standIns() {
  static const MusicTracks clips = [] {
    MusicTracks made;
    for (int i = 0; i < kTrackCount; ++i) {
      auto clip = std::make_shared<sb::AudioClip>();
      clip->name = kNames[i];
      clip->channels = 2;
      clip->samples.assign(static_cast<std::size_t>(clip->sampleRate) * 2, 0);
      made[i] = std::move(clip);
    }
    return made;
  }();
  return clips;
}

}  // namespace

MusicTracks musicTracks(sb::World& world) {
  auto* sound = world.system<sb::AudioSystem>();
  if (!sound || !sound->backend().audible()) return standIns();
  return standIns();
}

}  // namespace content
