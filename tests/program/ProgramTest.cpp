/*
 * Tests the whole program from outside: each test passes a command line to runProgram, then judges
 * the exit code, the printed text and the files left behind, mostly the SQLite save. The fixture
 * gives each test a fresh directory and names a store in it without creating it, so the first run
 * starts with no save. Scripted input goes in as text files of timed actions.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/RunProgram.h"

namespace {

using Result = sbtest::ProgramResult;
using sbtest::runProgram;

// Flattens the result to text: columns are joined by "=" and each row ends in a space, so a row of
// music and 0 becomes "music=0 ". That is why the expected strings end in a space. Opening
// read-only keeps a check from creating a missing save.
std::string query(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::string out;
  sqlite3_exec(
      db, sql,
      [](void* o, int n, char** v, char**) {
        auto& text = *static_cast<std::string*>(o);
        for (int i = 0; i < n; ++i) text += std::string(v[i]) + (i + 1 < n ? "=" : " ");
        return 0;
      },
      &out, nullptr);
  sqlite3_close(db);
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Program : ::testing::Test {
  std::string store;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/sbprogXXXXXX";
    dir = mkdtemp(pattern);
    store = dir + "/s.sqlite";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST_F(Program, AHeadlessRunSeedsTheStoreAndPrintsItsSummary) {
  Result r = runProgram("--headless --frames 60 --store " + store);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("seed=1 frames=60 phase=Ready"), std::string::npos) << r.out;
  // WAL mode is recorded in the database file, so this separate connection still sees it after the
  // program has ended.
  EXPECT_EQ(query(store, "PRAGMA journal_mode"), "wal ");
  const char* keysAndValues =
      "SELECT key, value FROM prefs WHERE key IN "
      "('Paracik','Driftcik','Tutorial','music','sfx','choosensong') ORDER BY key";
  EXPECT_EQ(query(store, keysAndValues),
            "Driftcik=0 Paracik=0 Tutorial=1 choosensong=3 music=0 sfx=1 ");

  sqlite3* db = nullptr;
  sqlite3_open(store.c_str(), &db);
  // 500 differs from the 0 a first run seeds, so finding it after the second run shows that an
  // existing save is kept and not seeded again.
  sqlite3_exec(db, "UPDATE prefs SET value = 500 WHERE key = 'Paracik'", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  r = runProgram("--headless --seconds 0.5 --seed 9 --store " + store);
  ASSERT_EQ(r.code, 0) << r.out;
  // Half a second makes 30 frames: the headless clock runs at 60 frames a second.
  EXPECT_NE(r.out.find("seed=9 frames=30"), std::string::npos) << r.out;
  EXPECT_EQ(query(store, "SELECT value FROM prefs WHERE key = 'Paracik'"), "500 ");
}

// The program ends without taking its world apart, but it still closes the save: the journal
// is folded back in, so the file alone (copied, backed up) holds everything the run stored.
TEST_F(Program, AtExitTheSaveIsWholeInItsOwnFile) {
  const Result r = runProgram("--headless --autopilot --seconds 20 --store " + store);
  ASSERT_EQ(r.code, 0) << r.out;
  // Checked before the queries below, because opening a WAL database can create the -wal file
  // again.
  EXPECT_FALSE(std::filesystem::exists(store + "-wal"));
  const std::string copy = dir + "/copy.sqlite";
  std::filesystem::copy_file(store, copy);
  EXPECT_EQ(query(copy, "SELECT value FROM prefs WHERE key = 'Tutorial'"), "1 ");
  EXPECT_EQ(query(copy, "SELECT count(*) FROM prefs"), query(store, "SELECT count(*) FROM prefs"));
}

TEST_F(Program, BadOptionsGetOneLineAndExitCodeTwo) {
  for (const char* args : {"--bogus", "--frames nope", "--frames -3", "--seed",
                           "--frames 5 --seconds 2", "--ads sometimes"}) {
    // The tested options go last, so that "--seed" really ends the command line without a value.
    Result r = runProgram(std::string("--headless --store ") + store + " " + args);
    EXPECT_EQ(r.code, 2) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    // rfind from position 0 can match only at the start, which makes this a starts-with test.
    EXPECT_EQ(r.out.rfind("switchback: ", 0), 0u) << r.out;
  }
}

// Without a display SDL would fall back to its offscreen driver by itself and the game would play
// on unseen; naming that driver is how a window without a display is asked for.
TEST_F(Program, WithNoDisplayAWindowedRunSaysSoInOneLineAndFails) {
  // Unsets what the tests may inherit from a desktop session; the cases below add back just the
  // variables they need.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  Result r = runProgram("--seconds 0.5 --store " + store, noDisplay + " ALSOFT_DRIVERS=null");
  EXPECT_NE(r.code, 0) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  EXPECT_EQ(r.out.rfind("switchback: no display", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << r.out;

  // A display named but not there: SDL finds no X server and falls back by itself.
  r = runProgram("--seconds 0.5 --store " + store,
                 noDisplay + " ALSOFT_DRIVERS=null DISPLAY=:97 XDG_RUNTIME_DIR=" + dir);
  EXPECT_NE(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("switchback: no display"), std::string::npos) << r.out;

  r = runProgram("--seconds 0.5 --store " + store,
                 noDisplay + " ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(r.code, 0) << r.out;
  // A headless run needs no display, so the same stripped environment must not stop it.
  r = runProgram("--headless --frames 5 --store " + store, noDisplay);
  EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(Program, TheSameSeedStoreAndInputGiveTheSameSummary) {
  const std::string input = std::string(SWITCHBACK_TEST_DATA) + "/zigzag.txt";
  std::string summaries[2];
  for (int i = 0; i < 2; ++i) {
    // Each run gets its own save, since a run writes to its store and the second would otherwise
    // start from the first one's results.
    const std::string save = dir + "/run" + std::to_string(i) + ".sqlite";
    sbtest::writeStorePastTheTutorial(save);
    const std::string json = dir + "/run" + std::to_string(i) + ".json";
    Result r = runProgram("--headless --seed 1 --seconds 15 --store " + save + " --input " + input +
                          " --summary-json " + json);
    ASSERT_EQ(r.code, 0) << r.out;
    summaries[i] = readFile(json);
  }
  EXPECT_EQ(summaries[0], summaries[1]);
  // Two empty summaries would also be equal; this shows that the files were written and the run
  // was still going.
  EXPECT_NE(summaries[0].find("\"phase\": \"Running\""), std::string::npos) << summaries[0];
}

TEST_F(Program, QuitOnThePausePanelEndsTheProgramThere) {
  const std::string input = dir + "/quit.txt";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the program reads it.
  std::ofstream(input) << "0.5 tap\n1.0 click pause\n2.0 click quit\n";
  Result r = runProgram("--headless --seconds 30 --store " + store + " --input " + input);
  EXPECT_EQ(r.code, 0) << r.out;
  const std::size_t at = r.out.find("frames=");
  ASSERT_NE(at, std::string::npos) << r.out;
  // Skips the 7 characters of "frames="; stoi stops at the first character after the digits.
  const int frames = std::stoi(r.out.substr(at + 7));
  // At 60 frames a second the click at 2 s falls on about frame 120, while the full 30 s would
  // give 1800.
  EXPECT_GE(frames, 120) << "the click at 2 s";
  EXPECT_LE(frames, 125);
  EXPECT_NE(r.out.find("phase=Running"), std::string::npos) << r.out;
}

// The wheel's rewarded video, clicked once an advert has loaded, ending each way --ads names.
TEST_F(Program, AdsChoosesHowEveryAdvertEnds) {
  const std::string input = dir + "/spin.txt";
  std::ofstream(input) << "0.5 click wheel\n2.5 click free-spin\n";
  // With no option the result matches "finish". A finished advert leaves 4 spins, one more than
  // when it is skipped, fails or never comes.
  const std::pair<const char*, const char*> cases[] = {{"", "4 "},
                                                       {"--ads finish", "4 "},
                                                       {"--ads skip", "3 "},
                                                       {"--ads fail", "3 "},
                                                       {"--ads none", "3 "}};
  for (const auto& [ads, spins] : cases) {
    // The spin count is kept in the save, so each case must start without the one before it.
    std::filesystem::remove(store);
    Result r =
        runProgram("--headless --seconds 9 --store " + store + " --input " + input + " " + ads);
    ASSERT_EQ(r.code, 0) << ads << r.out;
    EXPECT_EQ(query(store, "SELECT value FROM prefs WHERE key = 'wheelspin'"), spins) << ads;
  }
}

TEST_F(Program, ABadInputLineIsReportedWithItsNumberAndNothingRuns) {
  const std::string input = dir + "/bad.txt";
  // The comment line counts too, which makes the bad line number 3.
  std::ofstream(input) << "0.5 tap\n# fine\n1.0 press nitro\n";
  Result r = runProgram("--headless --frames 10 --store " + store + " --input " + input);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("line 3"), std::string::npos) << r.out;
  // The whole script has to be checked before the store is opened, or a refused run would leave a
  // save behind.
  EXPECT_FALSE(std::filesystem::exists(store)) << "the run did not start";
}

}  // namespace
