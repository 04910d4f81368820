/*
 * Keeps generated clips on disk as a fixed header followed by raw samples. cachedClip builds a
 * file name from the program and the clip, tries read, and on null calls make and writes the
 * result for the next launch. Trouble with the cache costs only time: read answers null, write
 * gives up quietly, and the caller still gets what make returned. The build key in the header
 * tells files of another build apart.
 */
#include "platform/audio/ClipCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/assets/CacheFolder.h"

namespace sb {
namespace {

constexpr char kMagic[8] = {'S', 'B', 'C', 'L', 'I', 'P', '1', '\0'};

// Written and read as plain memory, so the field order and sizes are the file format: 8 + 8 + 4 +
// 4 + 8 = 32 bytes. A change here needs a new kMagic, or old files would be misread.
struct Header {
  char magic[8];
  std::uint64_t build;
  std::int32_t sampleRate;
  std::int32_t channels;
  std::uint64_t samples;
};

// The link exists on Linux; elsewhere the path comes back empty, buildKey answers 0 and clips are
// made at each launch.
std::filesystem::path self() {
  std::error_code e;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", e);
  return e ? std::filesystem::path() : path;
}

// This build of the program: a rebuilt program may make its sounds differently.
std::uint64_t buildKey(const std::filesystem::path& self) {
  std::error_code e;
  if (self.empty()) return 0;
  const auto size = std::filesystem::file_size(self, e);
  if (e) return 0;
  const auto when = std::filesystem::last_write_time(self, e);
  if (e) return 0;
  const auto ticks = static_cast<std::uint64_t>(when.time_since_epoch().count());
  // Modification time and size stand in for the program's contents, which saves reading the whole
  // file. 0 is kept for "unknown" and turns the cache off.
  return (ticks * 1000003u) ^ static_cast<std::uint64_t>(size) ^ 0x5b0c11bull;
}

// The name becomes part of a file name, so separators and dots are refused: "coin_1" is cached,
// "a/b" is made each time.
bool safeName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

std::shared_ptr<AudioClip> read(const std::filesystem::path& file, const std::string& name,
                                std::uint64_t build) {
  std::ifstream in(file, std::ios::binary);
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  // The count is checked before the resize, so a damaged header cannot ask for endless memory: 1
  // << 28 samples of two bytes are 512 MiB.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.build != build || h.channels < 1 ||
      h.sampleRate < 1 || h.samples > (std::uint64_t{1} << 28))
    return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = h.sampleRate;
  clip->channels = h.channels;
  clip->samples.resize(h.samples);
  const auto bytes = static_cast<std::streamsize>(h.samples * sizeof(std::int16_t));
  if (!in.read(reinterpret_cast<char*>(clip->samples.data()), bytes)) return nullptr;
  if (in.peek() != std::ifstream::traits_type::eof()) return nullptr;  // longer than it says
  return clip;
}

void write(const std::filesystem::path& file, const AudioClip& clip, std::uint64_t build) {
  std::error_code e;
  std::filesystem::create_directories(file.parent_path(), e);
  if (e) return;
  // Written aside and renamed into place: a launch beside this one reads a whole file or none.
  const std::filesystem::path part = file.string() + "." + std::to_string(getpid()) + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.build = build;
    h.sampleRate = clip.sampleRate;
    h.channels = clip.channels;
    h.samples = clip.samples.size();
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(clip.samples.data()),
              static_cast<std::streamsize>(clip.samples.size() * sizeof(std::int16_t)));
    // Flushing pushes out what is still buffered, so a full disk shows here, before the rename. An
    // earlier failed write is caught too, as the stream stays in its failed state.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(part, e);
      return;
    }
  }
  std::filesystem::rename(part, file, e);
  if (e) std::filesystem::remove(part, e);
}

}  // namespace

std::filesystem::path clipCacheFolder() {
  const std::string folder = userCacheFolder();
  return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "clips";
}

std::shared_ptr<AudioClip> cachedClip(const std::string& name,
                                      const std::function<std::shared_ptr<AudioClip>()>& make) {
  return cachedClip(self(), name, make);
}

std::shared_ptr<AudioClip> cachedClip(const std::filesystem::path& program, const std::string& name,
                                      const std::function<std::shared_ptr<AudioClip>()>& make) {
  const std::filesystem::path folder = clipCacheFolder();
  const std::uint64_t build = buildKey(program);
  if (folder.empty() || build == 0 || !safeName(name)) return make();
  // One file per installed program and clip: the game and its tests are different builds, and so
  // are two checkouts of the game side by side, which would otherwise make each other's clips
  // again at every launch of the other.
  char place[17];
  // 16 hex digits and the closing zero fill the 17 chars; a hash of 42 gives "000000000000002a".
  std::snprintf(
      place, sizeof place, "%016llx",
      static_cast<unsigned long long>(std::hash<std::string>{}(program.parent_path().string())));
  const std::filesystem::path file =
      folder / (program.filename().string() + "-" + place + "-" + name + ".pcm");
  if (auto clip = read(file, name, build)) return clip;
  auto clip = make();
  // A null clip is not stored, so the next launch tries make again.
  if (clip) write(file, *clip, build);
  return clip;
}

}  // namespace sb
