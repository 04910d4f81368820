// Clips made in code come back from the cache folder on the next launch of the same build, and a
// damaged or foreign file is made again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/ClipCache.h"

namespace {

// A cache home of this test's own, named in XDG_CACHE_HOME while it runs.
struct OwnCache {
  std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("switchback-clips-" + std::to_string(getpid()));
  std::filesystem::path folder = home / "switchback";
  const char* before = std::getenv("XDG_CACHE_HOME");
  std::string saved = before ? before : "";
  OwnCache() { setenv("XDG_CACHE_HOME", home.c_str(), 1); }
  ~OwnCache() {
    if (before)
      setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
      unsetenv("XDG_CACHE_HOME");
    std::filesystem::remove_all(home);
  }
};

TEST(ClipCache, MadeOnceThenReadBackAndMadeAgainWhenTheFileIsDamaged) {
  OwnCache cache;
  int made = 0;
  auto make = [&made] {
    ++made;
    auto clip = std::make_shared<sb::AudioClip>();
    clip->name = "Tone";
    clip->sampleRate = 22050;
    clip->channels = 2;
    for (int i = 0; i < 1000; ++i)
      clip->samples.push_back(static_cast<std::int16_t>(i * 31 - 9000));
    return clip;
  };
  const auto first = sb::cachedClip("Tone", make);
  const auto again = sb::cachedClip("Tone", make);
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->samples, first->samples);
  EXPECT_EQ(again->sampleRate, 22050);
  EXPECT_EQ(again->channels, 2);
  EXPECT_EQ(again->name, "Tone");

  const std::filesystem::path file =
      sb::clipCacheFolder() /
      (std::filesystem::read_symlink("/proc/self/exe").filename().string() + "-Tone.pcm");
  ASSERT_TRUE(std::filesystem::exists(file));
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);  // cut short
  EXPECT_EQ(sb::cachedClip("Tone", make)->samples, first->samples);
  EXPECT_EQ(made, 2);
  { std::ofstream(file, std::ios::binary) << "not a clip"; }
  EXPECT_EQ(sb::cachedClip("Tone", make)->samples, first->samples);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(sb::cachedClip("Tone", make)->samples, first->samples);
  EXPECT_EQ(made, 3) << "the file made again is read back";

  sb::cachedClip("../Tone", make);
  EXPECT_EQ(made, 4) << "a name that is not a plain file name is never cached";
  for (const auto& entry : std::filesystem::directory_iterator(cache.folder))
    EXPECT_TRUE(entry.is_directory()) << "nothing written beside the clips: " << entry.path();
}

}  // namespace
