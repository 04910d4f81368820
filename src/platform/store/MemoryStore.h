/*
 * Holds the values in a sorted map with no file behind it: commit() stays the empty one from
 * Store, and SqliteStore keeps one of these to answer its reads.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/store/Store.h"

namespace sb {

class MemoryStore : public Store {
 public:
  MemoryStore() = default;
  explicit MemoryStore(Values values) : values_(std::move(values)) {}
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  std::int32_t getInt(std::string_view key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  void setInt(std::string_view key, std::int32_t value) override {
    // The map's std::less<> lets a string_view be looked up directly; a std::string is built just
    // for a new key.
    auto it = values_.find(key);
    if (it == values_.end())
      values_.emplace(std::string(key), value);
    else
      it->second = value;
  }
  const Values& values() const override { return values_; }

 private:
  Values values_;
};

}  // namespace sb
