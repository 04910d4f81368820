/*
 * Reads whole numbers from JSON fields and throws when the value is not an integer within the
 * bounds.
 */
#include "platform/assets/AssetFields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/Printable.h"

namespace sb {

std::int64_t integerField(const nlohmann::json& data, const char* field, std::int64_t lo,
                          std::int64_t hi) {
  const nlohmann::json& value = data.at(field);
  const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    // Compared as unsigned before the cast: with lo -5 and hi 100, 18446744073709551615 would
    // otherwise turn into -1 and pass.
    if (number <= static_cast<std::uint64_t>(hi) && static_cast<std::int64_t>(number) >= lo)
      return static_cast<std::int64_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= lo && number <= hi) return number;
  }
  throw std::out_of_range(std::string("field \"") + field + "\" holds " +
                          printable(value.dump(), 40) + ", not a whole number from " + range);
}

std::int64_t integerField(const nlohmann::json& data, const char* field, std::int64_t lo,
                          std::int64_t hi, std::int64_t missing) {
  // Only an absent field gives missing, which is not checked against the range; a field that holds
  // null still throws.
  return data.contains(field) ? integerField(data, field, lo, hi) : missing;
}

}  // namespace sb
