#include "platform/store/SqliteStore.h"

#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/core/Printable.h"
#include "platform/store/StoreFile.h"

namespace sb {

namespace {
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
// Quitting may wait a moment for a lock: there is no next frame to try again on.
constexpr int kQuitWaitMs = 2000;
constexpr int kMostBackoff = 64;
// A WAL index in use is at least one 32 KiB region; anything less was left by a failed start.
constexpr long long kLiveIndexBytes = 32768;
constexpr std::size_t kMostListed = 20;

void report(const std::string& message) {
  std::fprintf(stderr, "switchback: %s\n", message.c_str());
}

int primary(int code) { return code & 0xff; }
bool isDamage(int code) {
  return primary(code) == SQLITE_NOTADB || primary(code) == SQLITE_CORRUPT;
}
bool isBusy(int code) { return primary(code) == SQLITE_BUSY || primary(code) == SQLITE_LOCKED; }

// A value from a file is echoed this far.
constexpr std::size_t kMostShown = 32;
std::string shown(const std::string& text) { return printable(text, kMostShown); }

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

bool sameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

struct Reading {
  bool ok = false;  // an integer the game can use
  std::int32_t value = 0;
  std::string was;  // what the file held, when it was not a 32-bit integer
};

// Whole numbers stored in another type are kept (a REAL 1234.5 keeps its 1234 coins); anything
// else reads as missing. Either way the player is told, and the file keeps what it had.
Reading readValue(sqlite3_stmt* stmt, int column) {
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  Reading r;
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 raw = sqlite3_column_int64(stmt, column);
      r.ok = true;
      r.value = static_cast<std::int32_t>(raw < lo ? lo : raw > hi ? hi : raw);
      if (r.value != raw) r.was = std::to_string(raw);
      return r;
    }
    case SQLITE_FLOAT: {
      const double raw = sqlite3_column_double(stmt, column);
      r.was = shown(columnText(stmt, column));
      if (std::isfinite(raw)) {
        r.ok = true;
        r.value = static_cast<std::int32_t>(raw < lo ? lo : raw > hi ? hi : std::trunc(raw));
      }
      return r;
    }
    case SQLITE_TEXT:
      r.was = "'" + shown(columnText(stmt, column)) + "'";
      return r;
    case SQLITE_BLOB:
      r.was = "a blob of " + std::to_string(sqlite3_column_bytes(stmt, column)) + " bytes";
      return r;
    default:
      r.was = "NULL";
      return r;
  }
}
}  // namespace

SqliteStore::SqliteStore(std::string path, Waits waits) : path_(std::move(path)), waits_(waits) {
  const StoreFile file = inspectStoreFile(path_);
  if (!file.usable) {
    report(file.problem +
           "; it is left untouched and the game runs on memory: progress will not be saved");
    return;
  }
  int code = open(file.wal);
  if (isDamage(code) && file.exists) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    close();
    if (setAside(why)) {
      code = open(false);
      keepAllInNewFile();
    }
  }
  if (code == SQLITE_OK) {
    if (repair_) commit();
    return;
  }
  const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  close();
  // Whatever was half read is not the player's state: start this launch clean.
  mode_ = Mode::Memory;
  values_ = MemoryStore();
  dirty_.clear();
  unreadable_.clear();
  repair_ = false;
  if (!problem_.empty())
    report(problem_);
  else if (isBusy(code))
    report("the store at " + path_ + " stayed in use by another program for " +
           std::to_string(waits_.startMs / 1000.0).substr(0, 4) +
           " s; it is left untouched and this launch runs on memory: progress will not be saved");
  else
    report("cannot open the store at " + path_ + " (" + why +
           "); it is left untouched and the game runs on memory: progress will not be saved");
}

SqliteStore::~SqliteStore() {
  if (mode_ == Mode::File && pending()) {
    if (db_) sqlite3_busy_timeout(db_, kQuitWaitMs);
    commitNow();
    if (pending())
      report(std::to_string(dirty_.size()) + " changed values could not be saved to " + path_);
  }
  close();
}

int SqliteStore::connect(int waitMs) {
  const int code =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return code;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, waitMs);
  return SQLITE_OK;
}

int SqliteStore::open(bool wal) {
  int code = connect(waits_.startMs);
  sqlite3_stmt* stmt = nullptr;
  if (code == SQLITE_OK) code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) code = columnText(stmt, 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }
  sqlite3_finalize(stmt);
  // Known only once the header is read: a file written by a newer SQLite is read-only too.
  bool readOnly = db_ && sqlite3_db_readonly(db_, "main") == 1;
  // A WAL file is read through an index beside it, its -shm, which neither a read-only folder
  // nor a full disk can make. Once the last writer has closed, the log is empty and the file
  // alone holds every value: read it as it lies.
  const bool unwritable = primary(code) == SQLITE_CANTOPEN;
  const bool full = primary(code) == SQLITE_IOERR || primary(code) == SQLITE_FULL;
  if ((unwritable || full) && wal && fileSize(path_ + "-shm") < kLiveIndexBytes) {
    if (fileSize(path_ + "-wal") > 0) {
      problem_ = "the store at " + path_ + " is in WAL mode with no " + path_ + "-shm beside it" +
                 (unwritable ? " in a folder that cannot be written" : " on a full disk") +
                 ": it cannot be opened, so this launch runs on memory and saves nothing (its "
                 "progress is still in the file)";
      return code;
    }
    close();
    code = openImmutable();
    if (code != SQLITE_OK) return code;
    readOnly = unwritable;
    reconnect_ = full;
  } else if (code != SQLITE_OK) {
    return code;
  }
  if (!readOnly && !reconnect_) {
    // Neither may fail the start: an old journal mode still saves, and a table the disk has
    // no room for yet is made by the first commit that can write.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
  }
  code = inspectSchema();
  if (code == SQLITE_OK) code = load();
  if (code != SQLITE_OK) return code;
  if (schema_ == Schema::Missing && !readOnly && !reconnect_ && exec(kCreate) == SQLITE_OK)
    schema_ = Schema::Ours;
  sqlite3_busy_timeout(db_, waits_.frameMs);
  mode_ = readOnly ? Mode::ReadOnly : Mode::File;
  if (reconnect_) {
    failing_ = SQLITE_FULL;
    report("the disk holding " + path_ +
           " is full; its progress is read, kept in memory and saved once there is room");
  }
  if (readOnly)
    report("the store at " + path_ +
           " is read-only (its folder, its disk or the file itself): progress is read from it "
           "but will not be saved");
  return SQLITE_OK;
}

int SqliteStore::openImmutable() {
  const int code = sqlite3_open_v2(immutableUri(path_).c_str(), &db_,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (code != SQLITE_OK) return code;
  sqlite3_extended_result_codes(db_, 1);
  return SQLITE_OK;
}

int SqliteStore::inspectSchema() {
  sqlite3_stmt* stmt = nullptr;
  int code =
      sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE",
                         -1, &stmt, nullptr);
  if (code != SQLITE_OK) return code;
  code = sqlite3_step(stmt);
  const std::string type = code == SQLITE_ROW ? columnText(stmt, 0) : std::string();
  sqlite3_finalize(stmt);
  if (code != SQLITE_ROW && code != SQLITE_DONE) return code;
  if (type.empty()) {
    schema_ = Schema::Missing;
    return SQLITE_OK;
  }
  foreignType_ = type;
  schema_ = Schema::Foreign;
  if (type != "table") return SQLITE_OK;

  code = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
  if (code != SQLITE_OK) return code;
  bool keyIsKey = false, otherKey = false, hasValue = false;
  while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string name = columnText(stmt, 1);
    const bool inKey = sqlite3_column_int(stmt, 5) > 0;
    if (sameName(name, "key"))
      // An INTEGER primary key is the row id, which takes no text.
      keyIsKey = inKey && !sameName(columnText(stmt, 2), "integer");
    else if (inKey)
      otherKey = true;
    if (sameName(name, "value")) hasValue = true;
  }
  sqlite3_finalize(stmt);
  if (code != SQLITE_DONE) return code;
  if (keyIsKey && !otherKey && hasValue) schema_ = Schema::Ours;
  return SQLITE_OK;
}

int SqliteStore::load() {
  if (schema_ == Schema::Missing) return SQLITE_OK;
  sqlite3_stmt* stmt = nullptr;
  int code = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
  std::string list;
  int bad = 0;
  // A foreign prefs without our columns has nothing the game can read.
  while (code == SQLITE_OK && (code = sqlite3_step(stmt)) == SQLITE_ROW) {
    const std::string key = columnText(stmt, 0);
    const Reading r = readValue(stmt, 1);
    if (!r.was.empty()) {
      if (++bad <= static_cast<int>(kMostListed))
        list += std::string(list.empty() ? "" : ", ") + "\"" + shown(key) + "\" holds " + r.was +
                (r.ok ? " (reads as " + std::to_string(r.value) + ")" : " (reads as missing)");
      unreadable_.insert(key);
    }
    if (r.ok) values_.setInt(key, r.value);
    code = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  if (code != SQLITE_OK && code != SQLITE_DONE && schema_ == Schema::Ours) return code;
  if (bad > 0) reportBadValues(list, bad);
  if (schema_ == Schema::Foreign) {
    for (const auto& [key, value] : values_.values()) dirty_.insert(key);
    repair_ = sqlite3_db_readonly(db_, "main") != 1;
    report("the store at " + path_ + " has a prefs " +
           (foreignType_ == "table" ? std::string("table of another shape")
                                    : foreignType_ + " in place of the game's table") +
           "; the game keeps the " + std::to_string(values_.values().size()) +
           (repair_
                ? " values it could read and rebuilds the table after keeping a copy of the file"
                : " values it could read and leaves the file as it is"));
  }
  return SQLITE_OK;
}

void SqliteStore::reportBadValues(const std::string& list, int count) {
  const int more = count - static_cast<int>(kMostListed);
  report("the store at " + path_ + " has " + std::to_string(count) +
         (count == 1 ? " value that is" : " values that are") + " not a 32-bit integer: " + list +
         (more > 0 ? " and " + std::to_string(more) + " more" : "") +
         "; a copy of the file is kept before the game writes over them");
}

void SqliteStore::close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

bool SqliteStore::setAside(const std::string& why) {
  const std::string aside = freeSidePath(path_, ".damaged-");
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    problem_ = "the store at " + path_ + " cannot be read (" + why + ") nor moved aside (" +
               std::strerror(errno) + "); the game runs on memory: progress will not be saved";
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path_ + suffix;
    if (fileExists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
  }
  setAside_ = aside;
  const std::size_t kept = values_.values().size();
  report("the store at " + path_ + " is damaged (" + why + "); it was moved to " + aside +
         (kept == 0 ? std::string(" and the game starts afresh")
                    : " and the game keeps the " + std::to_string(kept) + " values it read"));
  return true;
}

// What could be read of a file now set aside goes into the new one: the set-aside file is the
// copy of what it was.
void SqliteStore::keepAllInNewFile() {
  for (const auto& [key, value] : values_.values()) dirty_.insert(key);
  unreadable_.clear();
  repair_ = false;
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
  if (values_.hasKey(key) && values_.getInt(key) == value) return;
  values_.setInt(key, value);
  if (mode_ == Mode::File) dirty_.emplace(key);
}

void SqliteStore::commit() {
  if (mode_ != Mode::File || !pending()) return;
  if (skip_ > 0) {
    --skip_;
    return;
  }
  int code = reconnect_ ? reconnect() : SQLITE_OK;
  if (code == SQLITE_OK) code = write();
  if (code == SQLITE_OK) {
    if (failing_ != 0) report("progress is saved to " + path_ + " again");
    failing_ = backoff_ = 0;
    return;
  }
  failed(code);
}

// From the copy read as it lay to a connection that writes, once the disk has room for the index.
int SqliteStore::reconnect() {
  close();
  const int code = connect(waits_.frameMs);
  if (code != SQLITE_OK) {
    why_ = sqlite3_errstr(code);
    close();
    return code;
  }
  exec("PRAGMA synchronous=FULL");
  reconnect_ = false;
  return SQLITE_OK;
}

void SqliteStore::commitNow() {
  skip_ = 0;
  commit();
}

int SqliteStore::write() {
  bool overwrites = repair_;
  for (auto it = dirty_.begin(); !overwrites && it != dirty_.end(); ++it)
    overwrites = unreadable_.count(*it) != 0;
  if (overwrites && backup_.empty()) {
    if (const int code = keepCopy(); code != SQLITE_OK) return code;
  }
  int code = exec("BEGIN IMMEDIATE");
  if (code == SQLITE_OK && repair_)
    code = exec(("DROP " + foreignType_ + " IF EXISTS prefs").c_str());
  if (code == SQLITE_OK && (repair_ || schema_ != Schema::Ours)) code = exec(kCreate);
  if (code == SQLITE_OK && !upsert_) code = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
  for (auto it = dirty_.begin(); code == SQLITE_OK && it != dirty_.end(); ++it) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsert_, 2, values_.getInt(*it));
    code = sqlite3_step(upsert_);
    if (code == SQLITE_DONE) code = SQLITE_OK;
  }
  if (upsert_) sqlite3_reset(upsert_);
  if (code == SQLITE_OK) code = exec("COMMIT");
  if (code != SQLITE_OK) {
    // Nothing half-written: the file keeps what it had, and the changes wait for the next try.
    code = failure(code);
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    return code;
  }
  if (repair_ && (inspectSchema() != SQLITE_OK || schema_ != Schema::Ours)) {
    // A file odd enough that its rebuilt table is still not ours is no file to keep writing.
    why_ = "its prefs table could not be rebuilt";
    return SQLITE_CORRUPT;
  }
  schema_ = Schema::Ours;
  repair_ = false;
  for (const auto& key : dirty_) unreadable_.erase(key);
  dirty_.clear();
  return SQLITE_OK;
}

int SqliteStore::keepCopy() {
  const std::string copy = freeSidePath(path_, ".backup-");
  sqlite3_stmt* stmt = nullptr;
  int code = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, copy.c_str(), -1, SQLITE_TRANSIENT);
    code = sqlite3_step(stmt);
    if (code == SQLITE_DONE) code = SQLITE_OK;
  }
  if (code != SQLITE_OK) code = failure(code);
  sqlite3_finalize(stmt);
  if (code != SQLITE_OK) {
    std::remove(copy.c_str());  // a half-made copy is no copy
    return code;
  }
  backup_ = copy;
  report("a copy of the store at " + path_ + " as it was is kept at " + copy);
  return SQLITE_OK;
}

// SQLite calls some writes a full disk refused I/O errors (its index, a copy): the system knows.
int SqliteStore::failure(int code) {
  why_ = sqlite3_errmsg(db_);
  const int error = sqlite3_system_errno(db_);
  return error == ENOSPC || error == EDQUOT ? SQLITE_FULL : code;
}

void SqliteStore::failed(int code) {
  if (primary(code) == SQLITE_READONLY) {
    // A refusal for good: trying each frame would change nothing.
    mode_ = Mode::ReadOnly;
    dirty_.clear();
    report("the store at " + path_ + " no longer takes writes (" + why_ +
           "); progress from here on is kept in memory only and will not be saved");
    return;
  }
  const int kind = primary(code);
  const bool refused = kind == SQLITE_CONSTRAINT || kind == SQLITE_ERROR || kind == SQLITE_MISMATCH;
  if ((isDamage(code) || (repair_ && refused)) && !movedAside_) {
    // Damage a quick check cannot see shows when a page is written, and a foreign file may be
    // too odd for SQLite to copy or rebuild: the file goes aside like one damaged at start-up
    // (it is its own copy), and a new one takes every value.
    movedAside_ = true;
    close();
    if (!setAside(why_) || (code = connect(waits_.frameMs)) != SQLITE_OK) {
      close();
      mode_ = Mode::Memory;
      report(problem_.empty()
                 ? "cannot start a new store at " + path_ + "; progress will not be saved"
                 : problem_);
      return;
    }
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    schema_ = Schema::Missing;
    repair_ = false;
    keepAllInNewFile();
    return;
  }
  if (refused && !rebuilt_ && schema_ == Schema::Ours) {
    // The table looks like ours but refuses our rows (a trigger, a CHECK, a changed schema):
    // it is another program's, so it gets what a foreign prefs gets, once.
    rebuilt_ = true;
    repair_ = true;
    foreignType_ = "table";
    for (const auto& [key, value] : values_.values()) dirty_.insert(key);
    report("the store at " + path_ + " refuses the game's writes (" + why_ +
           "); the game rebuilds its prefs table after keeping a copy of the file");
    return;
  }
  backoff_ = backoff_ == 0 ? 1 : std::min(backoff_ * 2, kMostBackoff);
  skip_ = backoff_;
  if (kind == failing_) return;
  failing_ = primary(code);
  if (isBusy(code))
    report("the store at " + path_ +
           " is in use by another program; progress is kept in memory and saved when it frees");
  else if (failing_ == SQLITE_FULL)
    report("the disk holding " + path_ +
           " is full; progress is kept in memory and saved once there is room");
  else
    report("cannot save progress to " + path_ + " (" + why_ +
           "); it is kept in memory and saved as soon as the file takes it");
}

}  // namespace sb
