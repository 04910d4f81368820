// The faults of disks, files and other programs that must never cost the player their progress.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/store/FullDiskVfs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFiles.h"

namespace fs = std::filesystem;
using sbtest::query;
using sbtest::SmallDisk;
using sbtest::TempDir;
using sbtest::write;

namespace {

// The table in the shape the store accepts as its own, for tests that write a save by hand. The
// key has to be the primary key for the store's upsert to work.
constexpr const char* kOurs = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

// Each message of the store ends its line, so counting newlines tells a message said once from one
// repeated every frame.
int lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
bool says(const std::string& text, const std::string& words) {
  return text.find(words) != std::string::npos;
}

// Files beside the save that the store made (copies, set-aside files).
std::vector<std::string> besides(const fs::path& dir, const std::string& save) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Searching back from position 0 makes this a test of how the name starts: "s.sqlite.x" is
    // listed, while "s.sqlite" and "s.sqlite-wal" are not.
    if (name.rfind(save + ".", 0) == 0) out.push_back(name);
  }
  return out;
}

// A second program holding the save: an open connection inside a transaction.
struct OtherProgram {
  sqlite3* db = nullptr;
  // `begin` may hold several statements. The check matters because a lock that was not taken would
  // let the test run on without the fault it is about.
  OtherProgram(const std::string& file, const char* begin) {
    sqlite3_open(file.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, begin, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  // Committing ends the lock. Setting db to null lets the destructor call this again after a test
  // has already released the lock by hand.
  void release() {
    if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  ~OtherProgram() { release(); }
};

// Calls commit as frames would until nothing is pending, up to `frames` of them.
int framesToSave(sb::SqliteStore& s, int frames = 400) {
  // Gives the number of commits it took, or -1 if changes are still pending after the last. At
  // least one commit is made, so success is always above 0.
  for (int i = 0; i < frames; ++i) {
    s.commit();
    if (!s.pending()) return i + 1;
  }
  return -1;
}

// Saves one value, fills the disk, changes values while nothing fits, then frees the room and
// expects the same open store to catch up by itself.
TEST(StoreFaults, AFullDiskKeepsEverythingInMemoryAndWritesItOnceThereIsRoom) {
  SmallDisk disk("256k");
  if (!disk.mounted) GTEST_SKIP() << "no tmpfs may be mounted here; the I/O error test stands in";
  {
    // This store is closed before the disk is filled, so the table and the 77 are in the file and
    // the next opening only has to find them.
    sb::SqliteStore s(disk.file());
    s.setInt("Paracik", 77);
  }
  // Fill the disk to its last byte.
  {
    std::ofstream filler(disk.file("filler"), std::ios::binary);
    const std::string block(4096, 'x');
    // The loop ends when a write fails; at 4096 bytes a block, a 256k disk takes 64 at the very
    // most.
    while (filler.write(block.data(), block.size())) {
    }
  }
  // Capturing starts before the store opens and ends after it closes, so the line count below
  // covers opening, saving and closing alike.
  testing::internal::CaptureStderr();
  {
    sb::SqliteStore s(disk.file());
    ASSERT_EQ(s.getInt("Paracik"), 77) << "a full disk reads as it always did";
    // One changed number might fit into room the save already has; 3000 new rows cannot.
    for (int i = 0; i < 3000; ++i) s.setInt("filler" + std::to_string(i), i);
    s.setInt("Paracik", 1234);
    for (int frame = 0; frame < 100; ++frame) s.commit();
    EXPECT_TRUE(s.pending());
    EXPECT_TRUE(s.persistent()) << "still the player's file, waiting for room";
    EXPECT_EQ(s.getInt("Paracik"), 1234) << "the game plays on from memory";
    EXPECT_TRUE(s.setAsidePath().empty());

    // The store stays open while room is made, so it has to recover on its own connection rather
    // than through a new start.
    fs::remove(disk.file("filler"));
    EXPECT_GT(framesToSave(s), 0) << "written once there is room";
    // No commit follows this one, so the 1300 expected in the file below can only get there when
    // the store is destroyed.
    s.setInt("Paracik", 1300);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(says(said, "the disk holding " + disk.file() + " is full")) << said;
  EXPECT_TRUE(says(said, "saved to " + disk.file() + " again")) << said;
  EXPECT_EQ(lines(said), 2) << "said once, not every frame:\n" << said;
  // The last filler row stands for the whole batch: its number, 2999, is also its value.
  EXPECT_EQ(query(disk.file(), "SELECT value FROM prefs WHERE key IN ('Paracik', 'filler2999')"),
            "1300\n2999\n");
  EXPECT_TRUE(besides(disk.dir.path, "s.sqlite").size() <= 2) << "only -wal and -shm beside it";
}

// The same where no disk can be mounted: SQLite's own files see a full disk through our VFS.
TEST(StoreFaults, AFullDiskSeenThroughTheVfsKeepsEverythingAndWritesItOnceThereIsRoom) {
  TempDir dir;
  // Declared ahead of both stores, so they open their files through it and are closed before it is
  // unregistered.
  sbtest::FullDiskVfs vfs;
  {
    sb::SqliteStore s(dir.file());
    s.setInt("Paracik", 77);
  }
  testing::internal::CaptureStderr();
  bool kept = false, waited = false;
  int frames = -1;
  {
    sb::SqliteStore s(dir.file());
    // The disk turns full only after the store has opened, so it is the commits that meet the
    // fault and not the start.
    sbtest::FullDiskVfs::full = true;
    s.setInt("Paracik", 1234);
    for (int frame = 0; frame < 100; ++frame) s.commit();
    kept = s.getInt("Paracik") == 1234 && s.setAsidePath().empty() && s.persistent();
    waited = s.pending();
    sbtest::FullDiskVfs::full = false;
    frames = framesToSave(s);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(kept);
  EXPECT_TRUE(waited) << "nothing written while the disk is full";
  EXPECT_GT(frames, 0) << "written once there is room";
  EXPECT_TRUE(says(said, "the disk holding " + dir.file() + " is full")) << said;
  EXPECT_EQ(lines(said), 2) << said;
  EXPECT_EQ(query(dir.file(), "SELECT value FROM prefs WHERE key = 'Paracik'"), "1234\n");
}

// The same through an I/O error any process can cause: a file-size limit refuses the write.
TEST(StoreFaults, AnIoErrorKeepsTheValuesAndTheyAreWrittenWhenTheFileTakesThemAgain) {
  TempDir dir;
  {
    sb::SqliteStore s(dir.file());
    s.setInt("Paracik", 77);
  }
  // The size limit and the ignored signal hold for a whole process, so a child takes them on and
  // reports through its exit code.
  const pid_t child = fork();
  if (child == 0) {
    // By default this signal kills the process that exceeds the limit. Ignored, it leaves the
    // write to fail with an error that SQLite can report.
    signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStderr();
    int code = 0;
    {
      sb::SqliteStore s(dir.file());
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlim_t before = limit.rlim_cur;
      // The limit applies to each file the process writes, the log included, so none may grow past
      // the save's present size. Only the soft limit is lowered, which lets the child raise it
      // again later without special rights.
      limit.rlim_cur = static_cast<rlim_t>(fs::file_size(dir.file()));
      setrlimit(RLIMIT_FSIZE, &limit);
      for (int i = 0; i < 2000; ++i) s.setInt("filler" + std::to_string(i), i);
      s.setInt("Paracik", 900);
      for (int frame = 0; frame < 50; ++frame) s.commit();
      // A later check overwrites the code of an earlier one, so an exit code of 5 may hide a 3 or
      // a 4.
      if (!s.pending() || s.getInt("Paracik") != 900 || !s.setAsidePath().empty()) code = 3;
      limit.rlim_cur = before;
      setrlimit(RLIMIT_FSIZE, &limit);
      if (framesToSave(s) < 0) code = 4;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    if (!says(said, "cannot save progress to " + dir.file()) || lines(said) != 2) code = 5;
    // Leaves without running the exit handlers or flushing the output buffers inherited from the
    // parent, which would otherwise print twice. The store is already destroyed by then, as its
    // block has ended.
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: lost or set aside, 4: never written, 5: not said once";
  EXPECT_EQ(query(dir.file(), "SELECT value FROM prefs WHERE key IN ('Paracik', 'filler1999')"),
            "900\n1999\n");
}

// The store opens first and the lock comes after, so this covers a lock met while playing, unlike
// the two start-up tests that follow.
TEST(StoreFaults, ALockHeldMidRunNeverStallsAFrameAndTheChangesLandWhenItFrees) {
  TempDir dir;
  {
    sb::SqliteStore s(dir.file());
    s.setInt("Paracik", 10);
  }
  testing::internal::CaptureStderr();
  {
    sb::SqliteStore s(dir.file());
    OtherProgram other(dir.file(), "BEGIN EXCLUSIVE");
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60; ++frame) {
      // The value runs from 10 in the first frame to 10 + 59 = 69 in the last, and 69 is what the
      // file must hold in the end.
      s.setInt("Paracik", 10 + frame);
      s.commit();
    }
    // Waiting out a busy timeout each frame would take a minute here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(s.pending());
    // In WAL mode an exclusive transaction keeps out writers but not readers, so the file can be
    // looked at while the lock is held.
    EXPECT_EQ(query(dir.file(), "SELECT value FROM prefs"), "10\n");
    other.release();
    EXPECT_GT(framesToSave(s), 0);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(says(said, "in use by another program")) << said;
  EXPECT_EQ(lines(said), 2) << said;
  EXPECT_EQ(query(dir.file(), "SELECT value FROM prefs"), "69\n");
}

TEST(StoreFaults, ALockHeldPastTheStartUpWaitLeavesTheFileUntouched) {
  TempDir dir;
  write(dir.file(), std::string("PRAGMA journal_mode=DELETE;") + kOurs +
                        "INSERT INTO prefs VALUES('Tutorial', 2), ('Paracik', 5000);");
  const auto before = fs::file_size(dir.file());
  testing::internal::CaptureStderr();
  {
    // A rollback-journal file under an exclusive lock cannot even be read.
    OtherProgram other(dir.file(), "BEGIN EXCLUSIVE; UPDATE prefs SET value = value");
    // The short wait runs out while the lock is still held. As `other` was declared first, the
    // lock also outlasts this store's destructor.
    sb::SqliteStore s(dir.file(), {.startMs = 300, .frameMs = 0});
    EXPECT_FALSE(s.persistent());
    EXPECT_TRUE(s.setAsidePath().empty()) << "a locked file is not damaged";
    s.setInt("Tutorial", 1);  // the game seeding a store it could not read
    s.setInt("Paracik", 0);
    s.commit();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(says(said, "stayed in use by another program")) << said;
  EXPECT_EQ(lines(said), 1) << said;
  EXPECT_TRUE(besides(dir.path, "s.sqlite").empty());
  // An overwritten number need not change the size, so the values are read back below as well.
  EXPECT_EQ(fs::file_size(dir.file()), before);
  // The lock is gone now, and the old 2 and 5000 show that the 1 and 0 set above did not reach the
  // file.
  sb::SqliteStore again(dir.file());
  EXPECT_EQ(again.getInt("Tutorial"), 2);
  EXPECT_EQ(again.getInt("Paracik"), 5000);
}

TEST(StoreFaults, StartUpWaitsForALockThatFrees) {
  TempDir dir;
  write(dir.file(), std::string("PRAGMA journal_mode=DELETE;") + kOurs +
                        "INSERT INTO prefs VALUES('Paracik', 5000);");
  OtherProgram other(dir.file(), "BEGIN EXCLUSIVE; UPDATE prefs SET value = value");
  // The store's constructor holds up this thread while it waits, so the lock has to be freed from
  // another one.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.release();
  });
  // The wait allowed is far longer than the 300 ms the lock lasts, so a slow machine does not make
  // the store give up early.
  sb::SqliteStore s(dir.file(), {.startMs = 10000, .frameMs = 0});
  // Joined before the checks and before `other` goes out of scope, so two threads do not release
  // it at once.
  releaser.join();
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.getInt("Paracik"), 5000);
}

// Nothing but a regular file is ever renamed, replaced or written.
TEST(StoreFaults, APathThatIsNoRegularFileIsLeftAloneAndTheGameRunsOnMemory) {
  struct Case {
    const char* name;
    // Returns false if the system will not let the test make such a node, which passes over that
    // case without failing it.
    bool (*make)(const std::string& path);
    const char* called;
  };
  const Case cases[] = {
      {"folder",
       [](const std::string& p) {
         fs::create_directory(p);
         std::ofstream(p + "/keep.txt") << "mine";
         return true;
       },
       "a folder"},
      {"pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, "a pipe"},
      // A device node of the test's own, with the numbers of the null device.
      {"device",
       [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       "a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file();
    if (!c.make(path)) {
      std::printf("cannot make a %s here; skipped\n", c.name);
      // Moves on to the next case; GTEST_SKIP would end the whole test here.
      continue;
    }
    // Taken before the store sees the path. A node replaced by another of the same name would have
    // a different inode number.
    struct stat was {};
    stat(path.c_str(), &was);
    testing::internal::CaptureStderr();
    {
      sb::SqliteStore s(path);
      EXPECT_FALSE(s.persistent());
      s.setInt("Paracik", 3);
      s.commit();
      EXPECT_EQ(s.getInt("Paracik"), 3);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(says(said, path + " is " + c.called + ", not a save file")) << said;
    EXPECT_TRUE(says(said, "left untouched")) << said;
    EXPECT_EQ(lines(said), 1) << said;
    struct stat now {};
    ASSERT_EQ(stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, was.st_ino) << "the same node, not a replacement";
    EXPECT_EQ(now.st_mode, was.st_mode);
    EXPECT_TRUE(besides(dir.path, "s.sqlite").empty());
    if (std::string(c.name) == "folder") {
      EXPECT_TRUE(fs::exists(path + "/keep.txt"));
    }
  }
}

TEST(StoreFaults, AFileWeMayNotReadIsLeftAlone) {
  TempDir dir;
  {
    sb::SqliteStore s(dir.file());
    s.setInt("Paracik", 5);
  }
  chmod(dir.file().c_str(), 0);
  // The folder is open to everyone, so only the file itself refuses the child, and a copy made
  // beside it by mistake would succeed and be found below.
  chmod(dir.path.c_str(), 0777);
  // Root reads anything: the store runs as a player who does not own the file.
  const pid_t child = fork();
  if (child == 0) {
    // Only root has to change its user, since for others the mode of 0 is enough. Code 9 makes the
    // parent skip the test.
    if (getuid() == 0 && setuid(65534) != 0) _exit(9);
    testing::internal::CaptureStderr();
    bool persistent = true;
    {
      sb::SqliteStore s(dir.file());
      persistent = s.persistent();
      s.setInt("Paracik", 6);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    _exit(persistent ? 3 : !says(said, "cannot read the store at") || lines(said) != 1 ? 4 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 9) GTEST_SKIP() << "cannot become another user here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: opened anyway, 4: not said in one line";
  // The mode is given back first, or the query could not read the file either when the test is not
  // run by root.
  chmod(dir.file().c_str(), 0600);
  EXPECT_EQ(query(dir.file(), "SELECT value FROM prefs"), "5\n");
  EXPECT_TRUE(besides(dir.path, "s.sqlite").empty());
}

// A prefs the game cannot write through (its upsert needs the key to be the primary key) would
// lose every commit: the store reads what it can, keeps a copy and rebuilds the table.
TEST(StoreFaults, APrefsOfAnotherShapeIsRebuiltAfterACopyIsKept) {
  struct Case {
    const char* name;
    const char* sql;
    const char* read;  // Paracik as read, or "" when nothing can be read
  };
  const Case cases[] = {
      {"no primary key",
       "CREATE TABLE prefs(key TEXT, value INTEGER); INSERT INTO prefs VALUES('Paracik', 500);",
       "500"},
      {"a view",
       "CREATE TABLE coins(key TEXT, value INTEGER); INSERT INTO coins VALUES('Paracik', 500);"
       "CREATE VIEW prefs AS SELECT key, value FROM coins;",
       "500"},
      {"a row id key",
       "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value INTEGER); INSERT INTO prefs "
       "VALUES(7, 500);",
       ""},
      {"other columns", "CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES('a', 'b');",
       ""},
      // Looks like the game's table, but refuses its rows.
      {"a refusing trigger",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
       "INSERT INTO prefs VALUES('Paracik', 500);"
       "CREATE TRIGGER no BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'not yours'); END;",
       "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    write(dir.file(), c.sql);
    testing::internal::CaptureStderr();
    std::string copy;
    {
      sb::SqliteStore s(dir.file());
      EXPECT_TRUE(s.persistent());
      EXPECT_TRUE(s.setAsidePath().empty());
      if (*c.read) {
        EXPECT_EQ(std::to_string(s.getInt("Paracik")), c.read);
      }
      s.setInt("Paracik", s.getInt("Paracik") + 100);  // a game over's coins
      // The trigger refuses updates and not reads, so its case opens well and the refusal shows
      // only on a write. Two commits leave room for one that fails and one that saves to the
      // rebuilt table.
      EXPECT_GT(framesToSave(s, 2), 0) << "saved by the next frame at the latest";
      copy = s.backupPath();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // The first wording is for a table of the wrong shape. The second is for the trigger, whose
    // own text, "not yours", is passed on in the message.
    EXPECT_TRUE(says(said, "has a prefs") || says(said, "refuses the game's writes (not yours)"))
        << said;
    EXPECT_TRUE(says(said, "a copy of the store at " + dir.file() + " as it was is kept at"))
        << said;
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(says(query(copy, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
                     c.name == std::string("a view") ? "CREATE VIEW" : "CREATE TABLE"))
        << "the copy holds the prefs as it was";
    // Lists the columns of the primary key: the single row means that key alone makes it up, as
    // the upsert needs.
    EXPECT_EQ(query(dir.file(), "SELECT name, pk FROM pragma_table_info('prefs') WHERE pk > 0"),
              "key|1\n");
    // The 500 that could be read becomes 600; where nothing could be read, the sum starts from 0
    // and gives 100.
    const std::string expected = std::to_string((*c.read ? std::stoi(c.read) : 0) + 100) + "\n";
    EXPECT_EQ(query(dir.file(), "SELECT value FROM prefs WHERE key = 'Paracik'"), expected);
    sb::SqliteStore again(dir.file());
    EXPECT_TRUE(again.backupPath().empty()) << "the next start finds the game's own table";
  }
}

TEST(StoreFaults, ValuesThatAreNoIntegersAreAllReportedAndACopyIsKeptBeforeOverwriting) {
  TempDir dir;
  // Without a declared type the column keeps whatever another program put in it.
  write(dir.file(),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
        "INSERT INTO prefs VALUES('Paracik', 1234.5), ('Tutorial', '2x'), ('picture', x'0102'),"
        "('nothing', NULL), ('Driftcik', 40), ('long', '" +
            std::string(500, 'z') + "');");
  testing::internal::CaptureStderr();
  std::string copy;
  {
    sb::SqliteStore s(dir.file());
    EXPECT_EQ(s.getInt("Paracik"), 1234) << "whole coins are kept";
    EXPECT_FALSE(s.hasKey("Tutorial"));
    EXPECT_EQ(s.getInt("Driftcik"), 40);
    // Nothing has been set yet, so this commit must not make a copy merely because odd values were
    // found.
    s.commit();
    EXPECT_TRUE(s.backupPath().empty()) << "no copy while nothing is overwritten";
    s.setInt("Tutorial", 1);  // the seeding of a missing key
    s.setInt("Paracik", 1300);
    // The first commit to overwrite values that are no integers, here '2x' and 1234.5, so the copy
    // has to be made before it writes.
    s.commit();
    copy = s.backupPath();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  for (const char* words :
       {"has 5 values that are not a 32-bit integer", "\"Paracik\" holds 1234.5 (reads as 1234)",
        "\"Tutorial\" holds '2x' (reads as missing)", "\"picture\" holds a blob of 2 bytes",
        "\"nothing\" holds NULL", "\"long\" holds 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...'"})
    EXPECT_TRUE(says(said, words)) << words << "\n" << said;
  // The long value alone has 500 characters, so echoing it whole would go past this limit together
  // with the other messages.
  EXPECT_LT(said.size(), 800u) << "a value's echo is cut short";
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(
      query(copy, "SELECT value FROM prefs WHERE key IN ('Paracik', 'Tutorial') ORDER BY key"),
      "1234.5\n2x\n");
  EXPECT_EQ(query(dir.file(),
                  "SELECT value FROM prefs WHERE key IN ('Paracik', 'Tutorial') "
                  "ORDER BY key"),
            "1300\n1\n");
  // The rows the game never wrote stay as they were, and make no second copy.
  testing::internal::CaptureStderr();
  {
    sb::SqliteStore s(dir.file());
    // Paracik has been an integer since the first run, so overwriting it loses nothing and calls
    // for no copy, though odd rows remain elsewhere.
    s.setInt("Paracik", 1400);
    s.commit();
    EXPECT_TRUE(s.backupPath().empty());
  }
  const std::string later = testing::internal::GetCapturedStderr();
  // Of the five odd values, Paracik and Tutorial were overwritten, which leaves picture, nothing
  // and long.
  EXPECT_TRUE(says(later, "has 3 values")) << later;
  EXPECT_EQ(besides(dir.path, "s.sqlite").size(),
            1u + fs::exists(dir.file() + "-wal") + fs::exists(dir.file() + "-shm"));
}

// A WAL file needs its -shm index; a read-only folder cannot make one.
TEST(StoreFaults, AReadOnlyFolderWithAWalStoreAndNoIndexSaysSoNamingTheFile) {
  for (const bool logLeft : {false, true}) {
    SCOPED_TRACE(logLeft ? "with commits still in the log" : "closed cleanly");
    // Each round needs a disk of its own, because it ends up read-only.
    SmallDisk disk("1m");
    if (!disk.mounted) GTEST_SKIP() << "no tmpfs may be mounted here";
    {
      sb::SqliteStore s(disk.file());
      // Closing the last connection moves the log into the file and removes it, so without the
      // child below, the file alone holds the 321.
      s.setInt("Paracik", 321);
    }
    if (logLeft) {
      // A writer killed mid-game leaves its log and index behind.
      const pid_t child = fork();
      if (child == 0) {
        sb::SqliteStore s(disk.file());
        s.setInt("Paracik", 654);
        s.commit();
        // A killed process runs no destructors, so the log is not moved into the file: the 654
        // stays in the log while the file still has 321.
        kill(getpid(), SIGKILL);
      }
      waitpid(child, nullptr, 0);
      fs::remove(disk.file("s.sqlite-shm"));
      // Makes sure that there is a log to miss; without one, this round would only repeat the
      // other.
      ASSERT_GT(fs::file_size(disk.file("s.sqlite-wal")), 0u);
    }
    ASSERT_TRUE(disk.makeReadOnly());
    testing::internal::CaptureStderr();
    {
      sb::SqliteStore s(disk.file());
      EXPECT_FALSE(s.persistent());
      // With a log that cannot be read, the 321 in the file is out of date, so the store has to
      // report no value rather than that one.
      if (logLeft)
        EXPECT_FALSE(s.hasKey("Paracik")) << "never an old value shown as current";
      else
        EXPECT_EQ(s.getInt("Paracik"), 321) << "the file alone holds every value";
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_TRUE(says(said, disk.file())) << said;
    EXPECT_TRUE(says(said, logLeft ? "no " + disk.file() + "-shm" : "read-only")) << said;
  }
}

// Found by the store's fuzzer: a header whose write version is newer than this SQLite's makes
// the file read-only once it is read; the game plays what it holds and writes nothing.
TEST(StoreFaults, AFileOfANewerWriteVersionIsReadAndLeftAsItIs) {
  TempDir dir;
  write(dir.file(), std::string("PRAGMA journal_mode=DELETE;") + kOurs +
                        "INSERT INTO prefs VALUES('Paracik', 500);");
  {
    std::fstream file(dir.file(), std::ios::in | std::ios::out | std::ios::binary);
    // Byte 18 of the header is the write version and byte 19 the read version. Only the first is
    // raised, so SQLite still agrees to read the file.
    file.seekp(18);
    file.put(3);
  }
  const auto before = fs::file_size(dir.file());
  testing::internal::CaptureStderr();
  {
    sb::SqliteStore s(dir.file());
    EXPECT_EQ(s.getInt("Paracik"), 500);
    EXPECT_FALSE(s.persistent());
    s.setInt("Paracik", 600);
    s.commit();
    // Unlike a full disk or a lock, this is not waited out: after the commit no change is left
    // pending.
    EXPECT_FALSE(s.pending());
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(says(said, dir.file() + " is read-only")) << said;
  EXPECT_EQ(lines(said), 1) << said;
  EXPECT_EQ(fs::file_size(dir.file()), before);
  EXPECT_TRUE(besides(dir.path, "s.sqlite").empty());
}

// Found by the store's fuzzer: a file that passes the quick check at start but whose index is
// damaged, which shows only when a commit writes into it.
TEST(StoreFaults, DamageFoundByACommitMovesTheFileAsideAndANewOneTakesEveryValue) {
  TempDir dir;
  // The store works on a copy, because it moves the damaged file away and the sample has to stay
  // for the next run.
  fs::copy_file(std::string(SWITCHBACK_TEST_DATA) + "/store/damaged-index.db", dir.file());
  const auto bytes = fs::file_size(dir.file());
  testing::internal::CaptureStderr();
  std::string aside;
  {
    sb::SqliteStore s(dir.file());
    // Reading still works, so the start does not notice the damage and the commits below are the
    // first to meet it.
    EXPECT_EQ(s.getInt("Paracik"), 1234);
    s.setInt("Paracik", 1300);
    s.setInt("Tutorial", 2);
    // Within three commits the store has to meet the damage, move the file aside and write its
    // values to a new one.
    EXPECT_GT(framesToSave(s, 3), 0);
    aside = s.setAsidePath();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(says(said, "is damaged (database disk image is malformed)")) << said;
  ASSERT_FALSE(aside.empty()) << said;
  EXPECT_EQ(fs::file_size(aside), bytes) << "the damaged file is kept as it was";
  // Both values come from the store's memory, as the file they are read from here was made after
  // the damage was found.
  EXPECT_EQ(query(dir.file(), "SELECT key, value FROM prefs ORDER BY key"),
            "Paracik|1300\nTutorial|2\n");
}

}  // namespace
