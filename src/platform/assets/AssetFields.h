#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace sb {

// A whole-number field of a data asset, from `lo` to `hi`. Anything else (a float, a number out
// of range, text) throws std::out_of_range naming the field and what it held, which the asset
// loader reports with the file before going on to the next file: nothing is cast or wrapped.
std::int64_t integerField(const nlohmann::json& data, const char* field, std::int64_t lo,
                          std::int64_t hi);
// The same for a field that may be left out.
std::int64_t integerField(const nlohmann::json& data, const char* field, std::int64_t lo,
                          std::int64_t hi, std::int64_t missing);

}  // namespace sb
