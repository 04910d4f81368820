/*
 * Rebuilds the stake text late each frame from the wheel's pending arrays, leaving out kinds with
 * nothing pending.
 */
#include "economy/WheelStake.h"

#include <string>

#include "economy/FortuneWheel.h"

namespace {
std::string count(std::int32_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

void WheelStake::onLateUpdate() {
  if (!label || !FortuneWheel::instance) return;
  const FortuneWheel& wheel = *FortuneWheel::instance;
  std::int32_t coins = 0, spins = 0, cars = 0;
  for (std::int32_t v : wheel.pendingCoins()) coins += v;
  for (std::int32_t v : wheel.pendingSpins()) spins += v;
  // A car entry's value names a car, so entries are counted, not summed. 500 coins and one car
  // read "500 coins, 1 car".
  for (std::int32_t v : wheel.pendingCars()) cars += v != 0 ? 1 : 0;
  std::string held;
  auto add = [&held](const std::string& part) { held += (held.empty() ? "" : ", ") + part; };
  if (coins > 0) add(count(coins, "coin", "coins"));
  if (spins > 0) add(count(spins, "spin", "spins"));
  if (cars > 0) add(count(cars, "car", "cars"));
  label->text = "At stake: " + held;
}
