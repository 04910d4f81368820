#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sb {

// The store holds 32-bit numbers: a sum headed for it stops at the end it would pass, so a rich
// player's balance never wraps round into a debt.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(a + std::clamp(b, 2 * lo, 2 * hi), lo, hi));
}

}  // namespace sb
