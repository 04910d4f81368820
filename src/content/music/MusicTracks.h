#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

namespace content {

inline constexpr int kTrackCount = 4;
using MusicTracks = std::array<std::shared_ptr<const sb::AudioClip>, kTrackCount>;

// The four music tracks, in track order. They are made in code: the first launch synthesizes
// them and keeps the PCM in the user's cache folder, later launches read it back, and every
// load of scene 0 in a launch shares the same clips. A world whose sound nobody hears (headless
// runs, tests) gets short silent stand-ins of the same names instead, so it never waits for them.
MusicTracks musicTracks(sb::World& world);

namespace music {
struct Arrangement;
}
// Track `track` (1 to 4, for its name and its file) played from `arrangement`: read from
// `cacheFolder` when a file made from this very arrangement is there, else synthesized and
// kept there. An empty folder keeps nothing.
std::shared_ptr<const sb::AudioClip> cachedTrack(const music::Arrangement& arrangement, int track,
                                                 const std::string& cacheFolder);

}  // namespace content
