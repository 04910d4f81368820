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

std::filesystem::path onlyFile(const std::filesystem::path& folder) {
  std::filesystem::path found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) {
      EXPECT_TRUE(found.empty()) << "one file for one clip: " << entry.path();
      found = entry.path();
    }
  return found;
}

// A clip maker that counts its calls.
struct Tone {
  int made = 0;
  std::shared_ptr<sb::AudioClip> operator()() {
    ++made;
    auto clip = std::make_shared<sb::AudioClip>();
    clip->name = "Tone";
    clip->sampleRate = 22050;
    clip->channels = 2;
    for (int i = 0; i < 1000; ++i)
      clip->samples.push_back(static_cast<std::int16_t>(i * 31 - 9000));
    return clip;
  }
};

TEST(ClipCache, MadeOnceThenReadBackAndMadeAgainWhenTheFileIsDamaged) {
  OwnCache cache;
  Tone tone;
  int& made = tone.made;
  auto make = [&tone] { return tone(); };
  const auto first = sb::cachedClip("Tone", make);
  const auto again = sb::cachedClip("Tone", make);
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->samples, first->samples);
  EXPECT_EQ(again->sampleRate, 22050);
  EXPECT_EQ(again->channels, 2);
  EXPECT_EQ(again->name, "Tone");

  const std::filesystem::path file = onlyFile(sb::clipCacheFolder());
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

// Two builds of the game installed side by side (two checkouts, a release beside a build of
// one's own) are launched in turns: each keeps its own clips instead of making the other's again.
TEST(ClipCache, TwoCopiesOfTheProgramKeepTheirOwnClips) {
  OwnCache cache;
  const std::filesystem::path first = cache.home / "one" / "switchback";
  const std::filesystem::path second = cache.home / "two" / "switchback";
  for (const auto& program : {first, second})
    std::filesystem::create_directories(program.parent_path());
  std::ofstream(first, std::ios::binary) << "one build";
  std::ofstream(second, std::ios::binary) << "another build";
  Tone firstTone, secondTone;
  auto makeFirst = [&firstTone] { return firstTone(); };
  auto makeSecond = [&secondTone] { return secondTone(); };
  for (int launch = 0; launch < 3; ++launch) {
    ASSERT_TRUE(sb::cachedClip(first, "Tone", makeFirst));
    ASSERT_TRUE(sb::cachedClip(second, "Tone", makeSecond));
  }
  EXPECT_EQ(firstTone.made, 1);
  EXPECT_EQ(secondTone.made, 1);
}

}  // namespace
