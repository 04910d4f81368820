/*
 * Runs one set of assertions on both the SQLite and the in-memory store through sb::Store, then
 * tries the SQLite store against real files. The query and write helpers open the file over a
 * connection of their own, so they show what is on disk while getInt shows what the store answers.
 * Each TempDir outlives the stores opened in its folder, so a file is closed before it is removed.
 * Two tests fork a child that is killed or runs out of file space, and the parent then reopens the
 * same file to see what survived.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFiles.h"

namespace fs = std::filesystem;
using sbtest::query;
using sbtest::TempDir;
using sbtest::write;

namespace {

// The semantics every store shares.
class StoreSemantics : public ::testing::TestWithParam<bool> {
 protected:
  TempDir dir;
  // The test parameter picks the store: true gives SQLite on a file in dir, false gives memory.
  // Callers hold the result in a local, so it closes its file before the fixture removes the
  // folder.
  std::unique_ptr<sb::Store> make() {
    if (GetParam()) return std::make_unique<sb::SqliteStore>(dir.file());
    return std::make_unique<sb::MemoryStore>();
  }
};

TEST_P(StoreSemantics, MissingReadsZeroPresenceIsSeparateAndKeysAreExact) {
  auto s = make();
  EXPECT_FALSE(s->hasKey("wheelspin"));
  EXPECT_EQ(s->getInt("wheelspin"), 0);
  s->setInt("wheelspin", 0);
  EXPECT_TRUE(s->hasKey("wheelspin")) << "a key stored as 0 is present";
  // Only this spelling is written, so a store that folded case would answer 7 for the other two.
  s->setInt("Paracik", 7);
  EXPECT_FALSE(s->hasKey("paracik"));
  EXPECT_EQ(s->getInt("PARACIK"), 0);
  EXPECT_EQ(s->getInt("Paracik"), 7);
}

TEST_P(StoreSemantics, HoldsTheWhole32BitRangeAndOddKeys) {
  auto s = make();
  // The last key is built with its length, 7, because a plain literal would stop at the NUL and
  // become "nul", the very key that must be absent below.
  const std::string odd[] = {"",
                             "it's",
                             "a\"b",
                             "x; DROP TABLE prefs; --",
                             "ünï ©",
                             "tab\there",
                             std::string("nul\0mid", 7)};
  // The seven keys get 1 to 7 in array order, so two keys that fell together would show up as a
  // wrong value for the earlier one.
  int v = 1;
  for (const auto& key : odd) s->setInt(key, v++);
  s->setInt("max", std::numeric_limits<std::int32_t>::max());
  s->setInt("min", std::numeric_limits<std::int32_t>::min());
  s->commit();
  v = 1;
  for (const auto& key : odd) EXPECT_EQ(s->getInt(key), v++) << key;
  EXPECT_EQ(s->getInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(s->getInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_FALSE(s->hasKey("nul")) << "keys are not cut at a NUL";
}

INSTANTIATE_TEST_SUITE_P(Both, StoreSemantics, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Sqlite" : "Memory"; });

TEST(SqliteStore, CommitsInWalModeAndReopens) {
  TempDir dir;
  {
    sb::SqliteStore s(dir.file());
    s.setInt("Tutorial", 1);
    s.setInt("OwnedCars1", 14);
    // query ignores errors and returns an empty string when the table is missing, so "0\n" also
    // shows that prefs exists before the first commit.
    EXPECT_EQ(query(dir.file(), "SELECT count(*) FROM prefs"), "0\n") << "nothing before commit";
    s.commit();
    EXPECT_EQ(query(dir.file(), "SELECT key, value FROM prefs ORDER BY key"),
              "OwnedCars1|14\nTutorial|1\n");
    // Left pending on purpose: the 2 read after reopening can only come from the commit made on
    // closing.
    s.setInt("Tutorial", 2);
  }  // closing commits what is pending
  // WAL mode is recorded in the database file itself, so a new connection reports it after the
  // store has closed.
  EXPECT_EQ(query(dir.file(), "PRAGMA journal_mode"), "wal\n");
  sb::SqliteStore again(dir.file());
  EXPECT_EQ(again.getInt("Tutorial"), 2);
  EXPECT_EQ(again.getInt("OwnedCars1"), 14);
}

TEST(SqliteStore, AKilledProcessKeepsEveryCommittedFrame) {
  TempDir dir;
  const pid_t child = fork();
  if (child == 0) {
    sb::SqliteStore s(dir.file());
    s.setInt("Paracik", 120);
    s.commit();
    s.setInt("Paracik", 999);  // never committed
    // SIGKILL runs no destructors, so the child neither commits the 999 on closing nor removes the
    // folder the parent still needs.
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Makes sure the child died by a signal; a normal exit would mean the kill was not what ended
  // it.
  ASSERT_TRUE(WIFSIGNALED(status));
  sb::SqliteStore s(dir.file());
  EXPECT_EQ(s.getInt("Paracik"), 120);
}

TEST(SqliteStore, ADamagedFileIsMovedAsideNotDeleted) {
  TempDir dir;
  {
    std::ofstream junk(dir.file(), std::ios::binary);
    // 4096 bytes of 'x' carry no SQLite header, so the file cannot be opened as a database.
    junk << std::string(4096, 'x');
  }
  // Capturing has to start before the store is built, since the report is printed while it opens
  // the file.
  testing::internal::CaptureStderr();
  sb::SqliteStore s(dir.file());
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_FALSE(s.setAsidePath().empty());
  EXPECT_TRUE(fs::exists(s.setAsidePath()));
  EXPECT_EQ(fs::file_size(s.setAsidePath()), 4096u) << "the damaged bytes are kept as they were";
  EXPECT_NE(said.find("moved to"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_FALSE(s.hasKey("Paracik"));
  s.setInt("Paracik", 3);
  s.commit();
  EXPECT_EQ(query(dir.file(), "SELECT value FROM prefs WHERE key='Paracik'"), "3\n");
}

TEST(SqliteStore, ValuesOutsideThirtyTwoBitsAreClampedAndReportedAndOthersKept) {
  TempDir dir;
  // SQLite keeps text that does not look like a number in an INTEGER column, so 'hello' is stored
  // as it is.
  write(dir.file(),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
        "INSERT INTO prefs VALUES('big', 99999999999), ('small', -99999999999),"
        "('word', 'hello'), ('Paracik', 42);");
  testing::internal::CaptureStderr();
  sb::SqliteStore s(dir.file());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("\"big\" holds 99999999999 (reads as 2147483647)"), std::string::npos)
      << said;
  EXPECT_NE(said.find("\"word\" holds 'hello' (reads as missing)"), std::string::npos) << said;
  EXPECT_EQ(s.getInt("big"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(s.getInt("small"), std::numeric_limits<std::int32_t>::min());
  EXPECT_FALSE(s.hasKey("word"));
  EXPECT_EQ(s.getInt("Paracik"), 42);
  // Writing one key and reading the raw rows shows that the clamped values are not written back
  // over the originals. Capitals sort before small letters, which puts Paracik first.
  s.setInt("Paracik", 43);
  s.commit();
  EXPECT_EQ(query(dir.file(), "SELECT key, value FROM prefs ORDER BY key"),
            "Paracik|43\nbig|99999999999\nsmall|-99999999999\nword|hello\n")
      << "rows the game did not write stay as they were";
}

TEST(SqliteStore, AFolderThatRefusesWritesKeepsPlayingFromMemory) {
  // Tests may run as root, who ignores folder permissions; a folder that does not exist refuses
  // the file for everyone.
  TempDir dir;
  // SQLite creates the file but not its parent folders, so opening this path fails.
  const std::string file = (dir.path / "missing" / "deeper" / "s.sqlite").string();
  testing::internal::CaptureStderr();
  sb::SqliteStore s(file);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(s.persistent());
  EXPECT_NE(said.find("will not be saved"), std::string::npos) << said;
  s.setInt("Paracik", 5);
  s.commit();
  EXPECT_EQ(s.getInt("Paracik"), 5);
}

TEST(SqliteStore, AReadOnlyFileIsReadButNotWritten) {
  TempDir dir;
  {
    sb::SqliteStore s(dir.file());
    s.setInt("Paracik", 9);
  }
  // Leaving WAL mode folds the log into the main file, so the row is in the one file opened below.
  write(dir.file(), "PRAGMA journal_mode=DELETE;");
  // A read-only database is what a read-only mount gives; SQLite's immutable flag stands in for
  // one here since the tests may run as root, who may write anywhere.
  const std::string uri = "file:" + dir.file() + "?immutable=1";
  sqlite3_config(SQLITE_CONFIG_URI, 1);
  testing::internal::CaptureStderr();
  sb::SqliteStore s(uri);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(s.getInt("Paracik"), 9);
  // From here memory and file differ: the store answers 10 while the file keeps 9.
  s.setInt("Paracik", 10);
  s.commit();
  EXPECT_EQ(s.getInt("Paracik"), 10);
  EXPECT_FALSE(s.persistent()) << "a refused write is not retried every frame";
  EXPECT_EQ(query(dir.file(), "SELECT value FROM prefs WHERE key='Paracik'"), "9\n");
}

TEST(SqliteStore, AFullDiskLosesNothingAlreadyStored) {
  TempDir dir;
  {
    sb::SqliteStore s(dir.file());
    s.setInt("Paracik", 77);
  }
  const pid_t child = fork();
  if (child == 0) {
    // By default SIGXFSZ would kill the child. Ignored, the write fails with an error instead,
    // which SQLite has to handle.
    signal(SIGXFSZ, SIG_IGN);
    sb::SqliteStore s(dir.file());
    // The disk fills: no file may grow past its size now.
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(fs::file_size(dir.file()));
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int i = 0; i < 2000; ++i) s.setInt("filler" + std::to_string(i), i);
    // Changed in the same commit call as the filler rows, so the parent must find the old 77.
    s.setInt("Paracik", 1);
    s.commit();
    // _exit skips destructors, so the child leaves the shared folder in place and does not commit
    // again on closing.
    _exit(s.getInt("Paracik") == 1 ? 0 : 3);  // the game goes on with what it has in memory
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  sb::SqliteStore s(dir.file());
  EXPECT_TRUE(s.setAsidePath().empty()) << "a refused write does not damage the file";
  EXPECT_EQ(s.getInt("Paracik"), 77);
}

}  // namespace
