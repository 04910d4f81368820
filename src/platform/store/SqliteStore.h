#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sb {

// The store kept in an SQLite file: one table prefs(key, value), WAL journal, synchronous=FULL.
// A frame's writes go in one transaction at commit. The player's progress is never given up:
// - a write the disk refuses (full, I/O error, another program's lock) keeps the values in
//   memory, is said once, and is tried again on later commits until it goes through;
// - only a regular file that SQLite finds is no database, or corrupt, is renamed aside;
// - a path holding anything else, or a file we may not read, is left as it is: the game runs on
//   memory and says why;
// - a prefs table of another shape, or values that are no 32-bit integers, are reported, and a
//   copy of the file as it was is kept before the game writes over them.
// Problems are reported on standard error, one line each.
class SqliteStore : public Store {
 public:
  struct Waits {
    int startMs = 10000;  // start-up may wait this long for another program's lock
    int frameMs = 0;      // a frame never waits: a busy commit is tried again later
  };

  explicit SqliteStore(std::string path) : SqliteStore(std::move(path), Waits{}) {}
  SqliteStore(std::string path, Waits waits);
  ~SqliteStore() override;

  bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
  std::int32_t getInt(std::string_view key) const override { return values_.getInt(key); }
  void setInt(std::string_view key, std::int32_t value) override;
  const Values& values() const override { return values_.values(); }
  void commit() override;
  void commitNow() override;

  const std::string& path() const { return path_; }
  // The file takes the game's writes (it may still be refusing them for now).
  bool persistent() const { return mode_ == Mode::File; }
  // Changes made that are not in the file yet.
  bool pending() const { return !dirty_.empty() || repair_; }
  // Where a damaged file was moved, when this start found one.
  const std::string& setAsidePath() const { return setAside_; }
  // Where a copy of the file was kept before the game wrote over what it could not read.
  const std::string& backupPath() const { return backup_; }

 private:
  enum class Mode { Memory, ReadOnly, File };
  enum class Schema { Missing, Ours, Foreign };

  int connect(int waitMs);
  int open(bool wal);
  int reconnect();
  int openImmutable();
  int inspectSchema();
  int load();
  void reportBadValues(const std::string& list, int count);
  int write();
  int keepCopy();
  int exec(const char* sql);
  void close();
  bool setAside(const std::string& why);
  void keepAllInNewFile();
  int failure(int code);
  void failed(int code);

  std::string path_;
  Waits waits_;
  Mode mode_ = Mode::Memory;
  Schema schema_ = Schema::Missing;
  std::string setAside_, backup_;
  std::string foreignType_;  // what sqlite_master calls the prefs that is not ours
  std::string problem_;      // why the file could not be opened, when it is not SQLite's message
  std::string why_;          // SQLite's words for the last failed write
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  MemoryStore values_;
  std::set<std::string, std::less<>> dirty_;
  std::set<std::string, std::less<>> unreadable_;  // keys whose stored value could not be read
  bool repair_ = false;         // the prefs table is to be rebuilt at the next commit
  bool rebuilt_ = false;        // a table that refused our rows was rebuilt once already
  bool movedAside_ = false;     // a file a commit found damaged or too odd was moved aside once
  bool reconnect_ = false;      // read as it lay on a full disk; commits first open it for writing
  int failing_ = 0;             // the primary SQLite code of the last failed commit, 0 when saving
  int skip_ = 0, backoff_ = 0;  // commits to let pass before the next try
};

}  // namespace sb
