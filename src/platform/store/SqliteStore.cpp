#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace sb {

namespace {
void report(const std::string& message) { std::fprintf(stderr, "switchback: %s\n", message.c_str()); }

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool exists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}
}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  if (open() && check()) {
    load();
    return;
  }
  close();
  if (exists(path_)) {
    setAside("it is damaged");
    if (open() && check()) load();
    else close();
  }
  if (!db_) warnOnce("cannot open the store at " + path_ + "; progress will not be saved");
}

SqliteStore::~SqliteStore() {
  commit();
  close();
}

bool SqliteStore::open() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    close();
    // A folder we may not write to can still hold a readable save.
    if (!exists(path_) ||
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      close();
      return false;
    }
    readOnly_ = true;
  }
  sqlite3_busy_timeout(db_, 2000);
  if (!readOnly_) {
    exec(db_, "PRAGMA journal_mode=WAL");
    exec(db_, "PRAGMA synchronous=FULL");
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")) {
      // The file may exist in a folder that refuses the journal: read what is there.
      if (sqlite3_errcode(db_) == SQLITE_READONLY || sqlite3_errcode(db_) == SQLITE_CANTOPEN) {
        close();
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
          close();
          return false;
        }
        readOnly_ = true;
      } else {
        return false;
      }
    }
  }
  if (readOnly_) warnOnce("the store at " + path_ + " is read-only; progress will not be saved");
  return true;
}

bool SqliteStore::check() {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(stmt) == SQLITE_ROW &&
            std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
  sqlite3_finalize(stmt);
  if (!ok) return false;
  // A save from elsewhere may lack our table or have it in another shape.
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs LIMIT 0", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return false;
  }
  sqlite3_finalize(stmt);
  return true;
}

void SqliteStore::load() {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const int keyBytes = sqlite3_column_bytes(stmt, 0);
    const std::string key = keyText ? std::string(keyText, keyBytes) : std::string();
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
      // Left in the file untouched unless the game stores the key again.
      warnOnce("store key \"" + key + "\" does not hold an integer; it reads as missing");
      continue;
    }
    const sqlite3_int64 raw = sqlite3_column_int64(stmt, 1);
    constexpr sqlite3_int64 lo = std::numeric_limits<std::int32_t>::min();
    constexpr sqlite3_int64 hi = std::numeric_limits<std::int32_t>::max();
    if (raw < lo || raw > hi) {
      const std::int32_t clamped = static_cast<std::int32_t>(raw < lo ? lo : hi);
      warnOnce("store key \"" + key + "\" holds " + std::to_string(raw) +
               ", outside 32 bits; it reads as " + std::to_string(clamped));
      values_.setInt(key, clamped);
      continue;
    }
    values_.setInt(key, static_cast<std::int32_t>(raw));
  }
  sqlite3_finalize(stmt);
  if (!readOnly_)
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert_, nullptr);
}

void SqliteStore::close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteStore::setAside(const char* why) {
  const std::string aside = path_ + ".damaged-" + timestamp();
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    warnOnce("the store at " + path_ + " cannot be read (" + why + ") nor moved aside (" +
             std::strerror(errno) + "); progress will not be saved");
    return;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path_ + suffix;
    if (exists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
  }
  setAside_ = aside;
  report("the store at " + path_ + " could not be read (" + why + "); it was moved to " + aside +
         " and the game starts afresh");
}

void SqliteStore::warnOnce(const std::string& message) {
  if (warned_) return;
  warned_ = true;
  report(message);
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
  if (values_.hasKey(key) && values_.getInt(key) == value) return;
  values_.setInt(key, value);
  if (persistent()) dirty_.emplace(key);
}

void SqliteStore::commit() {
  if (dirty_.empty() || !persistent() || !upsert_) return;
  bool ok = exec(db_, "BEGIN IMMEDIATE");
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, it->data(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsert_, 2, values_.getInt(*it));
    ok = sqlite3_step(upsert_) == SQLITE_DONE;
  }
  sqlite3_reset(upsert_);
  if (ok) ok = exec(db_, "COMMIT");
  if (ok) {
    dirty_.clear();
    return;
  }
  // Nothing half-written: the file keeps what it had, and the changes wait for the next commit.
  const std::string why = sqlite3_errmsg(db_);
  const bool refused = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_READONLY;
  exec(db_, "ROLLBACK");
  if (refused) {
    readOnly_ = true;
    dirty_.clear();
    warnOnce("the store at " + path_ + " is read-only; progress will not be saved");
    return;
  }
  warnOnce("cannot save progress to " + path_ + " (" + why + "); will keep trying");
}

}  // namespace sb
