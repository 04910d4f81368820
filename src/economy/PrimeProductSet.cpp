#include "economy/PrimeProductSet.h"

#include <limits>

int PrimeProductSet::group(int slot) {
  if (slot < 1 || slot >= kSlots) return -1;
  if (slot <= 7) return 0;
  if (slot <= 14) return 1;
  return 2;
}

std::int32_t PrimeProductSet::prime(int slot) {
  if (slot < 0 || slot >= kSlots) return 0;
  return kPrimes[slot];
}

bool PrimeProductSet::contains(std::int32_t product, int slot) {
  const std::int32_t p = prime(slot);
  if (p == 0) return false;
  return product % p == 0;
}

void PrimeProductSet::seed(sb::Store& store) const {
  for (int g = 0; g < kGroups; ++g)
    if (!store.hasKey(keys_[g])) store.setInt(keys_[g], 1);
}

namespace {
// A key nobody has seeded yet holds the empty set, not the 0 a missing key reads as.
std::int32_t product(const sb::Store& store, const char* key) {
  return store.hasKey(key) ? store.getInt(key) : 1;
}
}  // namespace

bool PrimeProductSet::has(const sb::Store& store, int slot) const {
  if (slot == 0) return true;
  const int g = group(slot);
  if (g < 0) return false;
  return contains(product(store, keys_[g]), slot);
}

bool PrimeProductSet::add(sb::Store& store, int slot) const {
  const int g = group(slot);
  if (g < 0) return false;
  const std::int32_t before = product(store, keys_[g]);
  if (contains(before, slot)) return false;
  const std::int64_t grown = static_cast<std::int64_t>(before) * prime(slot);
  // Only a product damaged outside the game can get here; keep it rather than wrap it.
  if (grown > std::numeric_limits<std::int32_t>::max() ||
      grown < std::numeric_limits<std::int32_t>::min())
    return false;
  store.setInt(keys_[g], static_cast<std::int32_t>(grown));
  return true;
}

std::array<std::int32_t, PrimeProductSet::kGroups> PrimeProductSet::read(
    const sb::Store& store) const {
  return {store.getInt(keys_[0]), store.getInt(keys_[1]), store.getInt(keys_[2])};
}
