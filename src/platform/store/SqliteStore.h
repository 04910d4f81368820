#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sb {

// The store kept in an SQLite file: one table prefs(key, value), WAL journal, synchronous=FULL.
// A frame's writes go in one transaction at commit. A damaged file is renamed aside (never
// deleted) and the game goes on from an empty store; a folder or disk that refuses writes keeps
// the values in memory and says so once. Problems are reported on standard error, one line each.
class SqliteStore : public Store {
 public:
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;

  bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
  std::int32_t getInt(std::string_view key) const override { return values_.getInt(key); }
  void setInt(std::string_view key, std::int32_t value) override;
  void commit() override;

  const std::string& path() const { return path_; }
  bool persistent() const { return db_ != nullptr && !readOnly_; }
  // Where a damaged file was moved, when this start found one.
  const std::string& setAsidePath() const { return setAside_; }

 private:
  bool open();
  bool check();
  void load();
  void close();
  void setAside(const char* why);
  void warnOnce(const std::string& message);

  std::string path_;
  std::string setAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  bool readOnly_ = false;
  bool warned_ = false;
  MemoryStore values_;
  std::set<std::string, std::less<>> dirty_;
};

}  // namespace sb
