#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sb {

// Named 32-bit signed integers that outlive the process. Keys compare exactly, letter case
// included; a missing key reads 0. Writes are seen by reads at once and reach the backing file
// at the next commit (the end of the frame, going to the background, quitting).
class Store {
 public:
  virtual ~Store() = default;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual std::int32_t getInt(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  // Every key and its value, in key order.
  using Values = std::map<std::string, std::int32_t, std::less<>>;
  virtual const Values& values() const = 0;
  virtual void commit() {}
  // The same, when the application may not get another frame (quitting, the background): a
  // store that tries a refusing file only now and then tries it at once.
  virtual void commitNow() { commit(); }
};

}  // namespace sb
