#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TutorialRig.h"
#include "harness/RunProgram.h"

namespace tutorialtest {
namespace {

int storedValue(const std::string& file, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* row = nullptr;
  int value = -1;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &row, nullptr);
  sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
  if (sqlite3_step(row) == SQLITE_ROW) value = sqlite3_column_int(row, 0);
  sqlite3_finalize(row);
  sqlite3_close(db);
  return value;
}

// The lit-only player's presses, written as an input file and played by the program on a fresh
// save: the program's run is the scene's run, so it finishes the tutorial too.
TEST(TutorialProgram, TheLitOnlyPlayersInputFileFinishesTheTutorialThroughTheProgram) {
  TutorialRig r;
  r.load();
  r.start();
  for (int i = 0; i < 60 * 120 && !GameScript::instance->gameOver; ++i) r.playFrame();
  ASSERT_EQ(r.t.store().getInt("Tutorial"), 2);

  char pattern[] = "/tmp/sbtutorialXXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string input = dir + "/tutorial.txt", store = dir + "/s.sqlite";
  std::ofstream(input) << r.script;
  const auto result =
      sbtest::runProgram("--headless --seconds 40 --store " + store + " --input " + input);
  EXPECT_EQ(result.code, 0) << result.out;
  EXPECT_NE(result.out.find("phase=Over"), std::string::npos) << result.out;
  EXPECT_EQ(storedValue(store, "Tutorial"), 2) << result.out << r.script;
  EXPECT_GT(storedValue(store, "Driftcik"), 0) << result.out;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tutorialtest
