/*
 * Runs the game program headless, first to record and then to play back, and compares what the two
 * runs leave behind. SetUp gives each test a fresh folder with a prepared store, and a recording
 * run leaves its .replay files beside that store for playback to be pointed at. Equal summaries
 * show that playback is faithful; altered files must instead end in exit code 2 and one line of
 * output.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "harness/RunProgram.h"

namespace {

// Binary mode keeps the comparisons byte for byte. A file that can't be opened reads as an empty
// string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // program is started on it.
  std::ofstream(path, std::ios::binary) << text;
}

// Runs recorded by the program and played back by it, each in a folder of its own.
struct Replays : ::testing::Test {
  void SetUp() override {
    // mkdtemp writes the folder's final name over the X's, so it needs a writable array, not a
    // string literal.
    char pattern[] = "/tmp/sbreplayXXXXXX";
    dir = mkdtemp(pattern);
    store = dir + "/s.sqlite";
    // Past the tutorial, so the runs are the endless road.
    sbtest::writeStorePastTheTutorial(store);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  long files() const {
    return std::distance(std::filesystem::directory_iterator(dir),
                         std::filesystem::directory_iterator());
  }
  std::string dir, store;
};

// A run that falls, a retry, and a second run that steers: two runs, the last one the one to
// play again.
constexpr const char* kTwoRuns =
    "0.5 tap\n0.6 press gas\n2.0 press left\n2.4 release left\n9.0 tap\n12.0 click retry\n"
    "13.0 tap\n13.1 press gas\n13.6 press right\n14.0 release right\n";

TEST_F(Replays, AReplayReproducesTheRecordedRunsSummaryByteForByte) {
  writeFile(dir + "/in.txt", kTwoRuns);
  // The script's last action is at 14.0 s, so 24 seconds leave the second run ten more without
  // input.
  const auto recorded =
      sbtest::runProgram("--headless --seconds 24 --ads fail --store " + store + " --input " + dir +
                         "/in.txt --summary-json " + dir + "/recorded.json");
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  const std::string last = dir + "/s-last.replay", best = dir + "/s-best.replay";
  ASSERT_TRUE(std::filesystem::exists(last));
  ASSERT_TRUE(std::filesystem::exists(best));
  EXPECT_EQ(readFile(last).rfind("# switchback-replay 1\n", 0), 0u);
  EXPECT_NE(readFile(last).find("\n# ads 3\n"), std::string::npos);  // --ads fail, repeated
  // The second run starts where the first left the clock: only its own presses are in it.
  EXPECT_EQ(readFile(last).find("click retry"), std::string::npos);
  auto score = [](const std::string& text) {
    std::smatch m;
    return std::regex_search(text, m, std::regex("\n# score ([0-9]+)\n")) ? std::stoi(m[1]) : -1;
  };
  // A text without a score line counts as -1. The second check rules that out for the last run
  // and, through this one, for the best run too.
  EXPECT_GE(score(readFile(best)), score(readFile(last)));
  EXPECT_GE(score(readFile(last)), 0);

  const std::string storeBefore = readFile(store);
  const long filesBefore = files();
  // Playback gets no --seconds, --ads or --input, so the replay file alone must supply what made
  // the recorded run come out as it did.
  const auto played =
      sbtest::runProgram("--headless --replay " + last + " --summary-json " + dir + "/played.json");
  ASSERT_EQ(played.code, 0) << played.out;
  EXPECT_EQ(readFile(dir + "/played.json"), readFile(dir + "/recorded.json"));
  EXPECT_EQ(played.out, recorded.out);
  // Nothing stored and no replay kept by playing one: its summary is the one new file.
  EXPECT_EQ(readFile(store), storeBefore);
  EXPECT_EQ(files(), filesBefore + 1);
}

TEST_F(Replays, TheDriverBotsRunReplaysToTheSameFrame) {
  const auto recorded = sbtest::runProgram("--headless --seconds 20 --autopilot --store " + store +
                                           " --summary-json " + dir + "/recorded.json");
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  // Played without --autopilot: the bot's driving has to come from the recording, not from a bot
  // deciding again.
  const auto played = sbtest::runProgram("--headless --replay " + dir +
                                         "/s-last.replay --summary-json " + dir + "/played.json");
  ASSERT_EQ(played.code, 0) << played.out;
  EXPECT_EQ(readFile(dir + "/played.json"), readFile(dir + "/recorded.json"));
}

TEST_F(Replays, ABadOrForeignHeaderIsSaidInOneLine) {
  writeFile(dir + "/in.txt", "0.5 tap\n0.6 press gas\n");
  ASSERT_EQ(
      sbtest::runProgram("--headless --seconds 3 --store " + store + " --input " + dir + "/in.txt")
          .code,
      0);
  const std::string good = readFile(dir + "/s-last.replay");
  // An unreadable recording would come back empty, and the edits below would then alter nothing.
  ASSERT_FALSE(good.empty());
  const std::string otherBuild =
      std::regex_replace(good, std::regex("# build [0-9a-f]+"), "# build 0123456789abcdef");
  const std::string noClock = std::regex_replace(good, std::regex("# clock [^\n]*\n"), "");
  const std::string badSeed = std::regex_replace(good, std::regex("# seed 1"), "# seed one");
  // The header stays intact here, so the refusal has to come from reading the events: horn is not
  // a control.
  const std::string badEvent = good + "3.0 press horn\n";
  // Each expected text is a fragment looked for anywhere in the output, so the first can stop
  // before the part that depends on the build under test.
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {otherBuild, "recorded by another build of the game (0123456789abcdef, this is "},
      {"0.5 tap\n", "not a replay: its first line is not \"# switchback-replay 1\""},
      {noClock, "needs its build, seed, random, clock and frames lines"},
      {badSeed, "a replay's \"seed\" line is not readable"},
      {badEvent, "the control must be gas, brake, left or right"},
  };
  for (const auto& c : cases) {
    writeFile(dir + "/bad.replay", c.text);
    const auto r = sbtest::runProgram("--headless --replay " + dir + "/bad.replay");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
  // The replay is unaltered this time; it is the --store given beside it that must be refused,
  // with the same code as a bad file.
  EXPECT_EQ(
      sbtest::runProgram("--headless --replay " + dir + "/s-last.replay --store " + store).code, 2);
}

}  // namespace
