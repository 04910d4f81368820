#pragma once

#include <array>
#include <cstdint>

#include "platform/store/Store.h"

// One kind of owned set (cars, unlocked achievements, collected prizes) packed into three stored
// integers: every member contributes its small prime to its group's product. The gallery, the
// fortune wheel and the achievements control all go through here, so the packing cannot drift
// apart between them.
//
// Items are slots 0..20. Slot 0 is owned by everyone and never stored (car 0); slots 1..7,
// 8..14 and 15..20 are groups 0, 1 and 2. Achievements use slot id + 1.
class PrimeProductSet {
 public:
  static constexpr int kSlots = 21;
  static constexpr int kGroups = 3;
  static constexpr std::array<std::int32_t, kSlots> kPrimes = {
      1, 2, 3, 5, 7, 11, 13, 17, 2, 3, 5, 7, 11, 13, 17, 2, 3, 5, 7, 11, 13};

  using Keys = const char* const (&)[kGroups];
  explicit PrimeProductSet(Keys keys) : keys_(keys) {}

  // 0, 1 or 2; -1 for slot 0 and for slots beyond the table, which no group holds.
  static int group(int slot);
  // The slot's prime; 1 for slot 0 and 0 for slots beyond the table.
  static std::int32_t prime(int slot);
  // Whether a stored product holds the slot's prime. A product of 0 holds everything, which is
  // why every key is seeded with 1 before its first read.
  static bool contains(std::int32_t product, int slot);

  const char* key(int group) const { return keys_[group]; }

  // Stores the empty set (1) under every key that is missing.
  void seed(sb::Store& store) const;
  bool has(const sb::Store& store, int slot) const;
  // Multiplies the slot's prime into its group, unless it is already a member: a second add
  // changes nothing, so no sequence of adds can push a product past 32 bits. Returns whether the
  // stored value changed.
  bool add(sb::Store& store, int slot) const;

  // Calls mark(slot) for every member slot of the three products, slot 1 up to 20.
  template <class Mark>
  static void decode(const std::array<std::int32_t, kGroups>& products, Mark&& mark) {
    for (int slot = 1; slot < kSlots; ++slot)
      if (contains(products[group(slot)], slot)) mark(slot);
  }
  std::array<std::int32_t, kGroups> read(const sb::Store& store) const;

 private:
  const char* const* keys_;
};
