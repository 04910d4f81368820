/*
 * Runs the program as a child process with window and screenshot options, and judges it by its
 * exit code, its output and the PNG files it leaves. Sizes are read from the image header without
 * decoding the picture. Each test works in a temporary folder of its own, which also holds the
 * store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness/RunProgram.h"

namespace {

using Result = sbtest::ProgramResult;
Result run(const std::string& args) { return sbtest::runProgram(args); }

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  // Starts as zeros, so a file too short to hold the header gives zeros in place of the missing
  // bytes.
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // PNG numbers are big-endian: the bytes 0, 0, 1, 64 give 256 + 64 = 320.
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  // The 8-byte signature and the chunk's length and type, 4 bytes each, come first, so the width
  // is at 16 and the height at 20.
  return {be(16), be(20)};
}

struct WindowOptions : ::testing::Test {
  std::string dir;
  void SetUp() override {
    char pattern[] = "/tmp/sbwinXXXXXX";
    dir = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

// ctest runs these on SDL's offscreen driver, which draws with Mesa and needs no display.
TEST_F(WindowOptions, TheViewerWritesItsLastFrameAtTheWindowsSize) {
  const std::string shot = dir + "/viewer.png";
  Result r = run("--demo-scene --frames 5 --window 320x200 --screenshot " + shot + " --store " +
                 dir + "/s.sqlite");
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_TRUE(std::filesystem::exists(shot)) << r.out;
  EXPECT_EQ(pngSize(shot), std::make_pair(320, 200));

  const std::string game = dir + "/game.png";
  // With no --window option the picture must have the default size, 1280 by 720.
  r = run("--seconds 0.2 --screenshot " + game + " --store " + dir + "/s.sqlite");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(pngSize(game), std::make_pair(1280, 720));
}

TEST_F(WindowOptions, BadWindowAndScreenshotOptionsGetOneLineAndExitCodeTwo) {
  // 10x10 is well formed and refused for its size alone; the last case pairs a good file name with
  // a mode that has no window.
  for (const char* args : {"--window 12x", "--window 10x10", "--window big", "--screenshot a.jpg",
                           "--headless --screenshot a.png"}) {
    Result r = run(std::string(args) + " --frames 1 --store " + dir + "/s.sqlite");
    EXPECT_EQ(r.code, 2) << args << ": " << r.out;
    // Counting line ends proves that the message is a single, finished line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
}

}  // namespace
