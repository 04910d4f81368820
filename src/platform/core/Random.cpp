/*
 * Expands one 64-bit seed into four words of state, steps that state once per draw, and shapes
 * each 64-bit result into an integer or a float. An integer range may redraw, so how many steps it
 * takes depends on the state. Repeating a run therefore needs the same calls with the same bounds
 * in the same order.
 */
#include "platform/core/Random.h"

#include <utility>

namespace sb {

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // splitMix advances x through its reference, so the four words differ. At most one can be zero,
  // and next64 would return 0 for ever from an all-zero state.
  for (auto& s : state_) s = splitMix(x);
}

void Random::restore(std::uint64_t seed, const State& state) {
  seed_ = seed;
  for (std::size_t i = 0; i < state.size(); ++i) state_[i] = state[i];
}

// xoshiro256**
std::uint64_t Random::next64() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

std::uint32_t Random::next32() { return static_cast<std::uint32_t>(next64() >> 32); }

int Random::range(int low, int high) {
  if (high < low) std::swap(low, high);
  // Widening before the subtraction keeps INT_MIN..INT_MAX from overflowing: the span then is
  // 2^32, and it is never 0.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  // With a span of 6, UINT64_MAX % 6 is 3, so the top four draws are thrown back and the rest
  // divide evenly by 6.
  std::uint64_t draw;
  do draw = next64();
  while (draw >= limit);
  return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

float Random::range(float low, float high) {
  // 24 bits over [0, 1] inclusive: both ends can come up.
  const float unit = static_cast<float>(next64() >> 40) / static_cast<float>((1u << 24) - 1);
  return low + (high - low) * unit;
}

}  // namespace sb
