#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/RunProgram.h"

namespace {

// A windowed run on OpenAL's wave driver: the device, opened while the window opens, plays the
// run's sounds, and the WAV it writes is whole when the program ends.
TEST(SoundOut, AWindowedRunWritesAWholeWavWithTheRunsSounds) {
  char pattern[] = "/tmp/sbsoundXXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string wav = dir + "/out.wav", save = dir + "/s.sqlite";
  std::ofstream(dir + "/alsoft.conf") << "[wave]\nfile=" << wav << "\n";
  std::ofstream(dir + "/input.txt") << "0.3 tap\n1.0 press gas\n";
  sbtest::writeStorePastTheTutorial(save);

  const sbtest::ProgramResult r = sbtest::runProgram(
      "--seconds 2 --store " + save + " --input " + dir + "/input.txt",
      "env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=wave ALSOFT_CONF=" + dir + "/alsoft.conf");
  ASSERT_EQ(r.code, 0) << r.out;
  std::ifstream in(wav, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 44u) << "no WAV written";
  std::uint32_t riff = 0;
  std::memcpy(&riff, bytes.data() + 4, 4);
  EXPECT_EQ(riff + 8, bytes.size()) << "the header counts every byte: the device was closed";

  // The second half of the file, after the tap: the engine has started by then.
  std::size_t loud = 0;
  for (std::size_t i = bytes.size() / 2; i + 1 < bytes.size(); i += 2) {
    std::int16_t sample = 0;
    std::memcpy(&sample, bytes.data() + i, 2);
    loud += std::abs(sample) > 200;
  }
  EXPECT_GT(loud, 1000u) << "the run is heard";
  std::filesystem::remove_all(dir);
}

}  // namespace
