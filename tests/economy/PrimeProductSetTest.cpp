/*
 * Exercises a set of slots 0 to 20 that is kept in the store as three integer products, one per
 * group of slots. A slot is a member when its prime divides its group's product, so an empty group
 * is 1 and adding a slot multiplies by its prime. Mapping and decoding are checked without a
 * store; the other tests each use a fresh MemoryStore, with seed, add and has acting on the keys
 * given to the constructor. The raw integers are read back too, because they are the stored
 * format.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/PersistentKeys.h"
#include "economy/PrimeProductSet.h"
#include "platform/store/MemoryStore.h"

namespace {

std::vector<int> members(const std::array<std::int32_t, 3>& products) {
  std::vector<int> slots;
  PrimeProductSet::decode(products, [&](int slot) { slots.push_back(slot); });
  return slots;
}

TEST(PrimeProductSet, GroupsAndPrimesFollowTheSlotTable) {
  struct Case {
    int slot, group, prime;
  };
  // The groups hold seven, seven and six slots, and the primes start again at 2 in each: slot 10
  // is the third of group 1, hence 5. Slot 0 has no group and the neutral prime 1, while 21 and
  // -1, just outside the range, get 0.
  const Case cases[] = {{0, -1, 1},  {1, 0, 2},  {4, 0, 7},   {7, 0, 17},  {8, 1, 2},  {10, 1, 5},
                        {14, 1, 17}, {15, 2, 2}, {20, 2, 13}, {21, -1, 0}, {-1, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PrimeProductSet::group(c.slot), c.group) << c.slot;
    EXPECT_EQ(PrimeProductSet::prime(c.slot), c.prime) << c.slot;
  }
}

TEST(PrimeProductSet, DecodesStoredProductsIntoMemberSlots) {
  struct Case {
    std::array<std::int32_t, 3> products;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {{1, 1, 1}, {}},
      {{14, 1, 1}, {1, 4}},               // cars 1 and 4
      {{1, 1, 2}, {15}},                  // car 15
      {{1, 6, 1}, {8, 9}},                // achievements 7 and 8
      {{1, 66, 26}, {8, 9, 12, 15, 20}},  // achievements 7, 8, 11, 14, 19
      {{510510, 1, 30030}, {1, 2, 3, 4, 5, 6, 7, 15, 16, 17, 18, 19, 20}},
      {{0, 1, 1}, {1, 2, 3, 4, 5, 6, 7}},  // a zero product claims its whole group
  };
  for (const Case& c : cases) EXPECT_EQ(members(c.products), c.slots);
}

TEST(PrimeProductSet, SeedStoresTheEmptySetOnlyWhereAKeyIsMissing) {
  sb::MemoryStore store;
  store.setInt(keys::OwnedCars[1], 0);
  PrimeProductSet cars(keys::OwnedCars);
  cars.seed(store);
  EXPECT_EQ(store.getInt(keys::OwnedCars[0]), 1);
  EXPECT_EQ(store.getInt(keys::OwnedCars[1]), 0);  // stored as 0 is present: left alone
  EXPECT_EQ(store.getInt(keys::OwnedCars[2]), 1);
}

TEST(PrimeProductSet, AFreshSetOwnsOnlySlotZero) {
  sb::MemoryStore store;
  PrimeProductSet set(keys::OwnedAchiv);
  set.seed(store);
  EXPECT_TRUE(set.has(store, 0));
  for (int slot = 1; slot < PrimeProductSet::kSlots; ++slot) EXPECT_FALSE(set.has(store, slot));
  EXPECT_TRUE(members(set.read(store)).empty());
}

TEST(PrimeProductSet, AddMultipliesOnceAndTestsByDivisibility) {
  sb::MemoryStore store;
  PrimeProductSet cars(keys::OwnedCars);
  cars.seed(store);
  EXPECT_TRUE(cars.add(store, 10));
  EXPECT_EQ(store.getInt(keys::OwnedCars[1]), 5);
  EXPECT_TRUE(cars.has(store, 10));
  EXPECT_FALSE(cars.has(store, 8));

  EXPECT_FALSE(cars.add(store, 10));  // already a member
  EXPECT_EQ(store.getInt(keys::OwnedCars[1]), 5);
  EXPECT_FALSE(cars.add(store, 0));  // car 0 is owned without a key
  EXPECT_FALSE(cars.add(store, 21));
  EXPECT_EQ(store.getInt(keys::OwnedCars[0]), 1);
  EXPECT_EQ(store.getInt(keys::OwnedCars[2]), 1);
}

TEST(PrimeProductSet, AnUnseededKeyCountsAsTheEmptySetNotAsZero) {
  sb::MemoryStore store;
  PrimeProductSet set(keys::OwnedAchiv);
  // Every prime divides 0, so reading the missing key as 0 would make slot 4 a member and the add
  // below would be refused.
  EXPECT_FALSE(set.has(store, 4));
  EXPECT_TRUE(set.add(store, 4));
  EXPECT_EQ(store.getInt(keys::OwnedAchiv[0]), 7);
}

TEST(PrimeProductSet, RepeatedAddsNeverOverflowAndAFullGroupStaysSmall) {
  sb::MemoryStore store;
  PrimeProductSet set(keys::CollectedAchiv);
  set.seed(store);
  // Only the first round may change the products. Multiplying 510510 by its own primes again would
  // soon pass the 32-bit limit.
  for (int round = 0; round < 50; ++round)
    for (int slot = 1; slot < PrimeProductSet::kSlots; ++slot) set.add(store, slot);
  EXPECT_EQ(set.read(store), (std::array<std::int32_t, 3>{510510, 510510, 30030}));
}

TEST(PrimeProductSet, AProductDamagedNearTheLimitIsKeptRatherThanWrapped) {
  sb::MemoryStore store;
  store.setInt(keys::OwnedCars[0], 2147483647);  // odd, so slot 1 is not a member
  PrimeProductSet cars(keys::OwnedCars);
  // Slot 1 has prime 2, and doubling the stored value gives 4294967294, which a signed 32-bit
  // integer cannot hold.
  EXPECT_FALSE(cars.add(store, 1));
  EXPECT_EQ(store.getInt(keys::OwnedCars[0]), 2147483647);
}

}  // namespace
