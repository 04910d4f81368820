#include "content/music/MusicTracks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <system_error>

#include "content/music/Arrangement.h"
#include "platform/assets/CacheFolder.h"
#include "platform/audio/AudioSystem.h"

namespace content {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNames[kTrackCount] = {"Sunny Road", "Night Drive", "Coastline", "Redline"};
constexpr char kMagic[8] = {'S', 'B', 'M', 'U', 'S', 'I', 'C', '1'};

struct Header {
  char magic[8];
  std::uint64_t fingerprint;
  std::uint64_t samples;
};

std::shared_ptr<sb::AudioClip> emptyClip(int track) {
  auto clip = std::make_shared<sb::AudioClip>();
  clip->name = kNames[track - 1];
  clip->sampleRate = music::kRate;
  clip->channels = 2;
  return clip;
}

const MusicTracks& standIns() {
  static const MusicTracks clips = [] {
    MusicTracks made;
    for (int track = 1; track <= kTrackCount; ++track) {
      auto clip = emptyClip(track);
      clip->samples.assign(static_cast<std::size_t>(clip->sampleRate) * 2, 0);
      made[track - 1] = std::move(clip);
    }
    return made;
  }();
  return clips;
}

std::string fileName(int track) { return "music-" + std::to_string(track) + "-"; }

// The cached PCM, if the file is there, whole, and made from this very arrangement.
bool readCache(const fs::path& path, std::uint64_t fingerprint, std::size_t samples,
               sb::AudioClip& clip) {
  std::ifstream in(path, std::ios::binary);
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
  if (!std::equal(std::begin(kMagic), std::end(kMagic), header.magic) ||
      header.fingerprint != fingerprint || header.samples != samples)
    return false;
  clip.samples.resize(samples);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(clip.samples.data()),
                                   static_cast<std::streamsize>(samples * sizeof(std::int16_t))));
}

// Written aside and renamed into place, so a launch that stops halfway leaves no broken file;
// older versions of the same track go.
void writeCache(const fs::path& folder, const fs::path& path, int track, std::uint64_t fingerprint,
                const sb::AudioClip& clip) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.path().filename().string().rfind(fileName(track), 0) == 0 &&
        entry.path().extension() == ".pcm" && entry.path() != path)
      fs::remove(entry.path(), error);
  // Named for this writer alone: two launches at once each write their own and the last rename
  // wins, with the same contents.
  const fs::path aside = path.string() + "." + std::to_string(std::random_device{}()) + ".part";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    Header header{};
    std::copy(std::begin(kMagic), std::end(kMagic), header.magic);
    header.fingerprint = fingerprint;
    header.samples = clip.samples.size();
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(clip.samples.data()),
              static_cast<std::streamsize>(clip.samples.size() * sizeof(std::int16_t)));
    if (!out) {
      std::fprintf(stderr, "switchback: could not keep the music in %s\n", folder.c_str());
      fs::remove(aside, error);
      return;
    }
  }
  fs::rename(aside, path, error);
}

}  // namespace

std::shared_ptr<const sb::AudioClip> cachedTrack(const music::Arrangement& arrangement, int track,
                                                 const std::string& cacheFolder) {
  const std::uint64_t fingerprint = music::fingerprint(arrangement);
  auto clip = emptyClip(track);
  const std::size_t samples = 2 * arrangement.score.frames();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fingerprint));
  const fs::path folder = cacheFolder;
  const fs::path path = folder / (fileName(track) + hex + ".pcm");
  if (!cacheFolder.empty() && readCache(path, fingerprint, samples, *clip)) return clip;
  clip->samples = music::render(arrangement);
  if (!cacheFolder.empty()) writeCache(folder, path, track, fingerprint, *clip);
  return clip;
}

MusicTracks musicTracks(sb::World& world) {
  auto* sound = world.system<sb::AudioSystem>();
  if (!sound || !sound->backend().audible()) return standIns();
  static const MusicTracks tracks = [] {
    const std::string folder = sb::userCacheFolder();
    // The first launch plays the four tracks side by side, each into its own buffers and file,
    // and waits for all of them: a one-off second or so instead of four.
    std::array<std::future<std::shared_ptr<const sb::AudioClip>>, kTrackCount> making;
    for (int track = 1; track <= kTrackCount; ++track)
      making[track - 1] = std::async(std::launch::async, [track, &folder] {
        return cachedTrack(music::arrangement(track), track, folder);
      });
    MusicTracks made;
    for (int i = 0; i < kTrackCount; ++i) made[i] = making[i].get();
    return made;
  }();
  return tracks;
}

}  // namespace content
