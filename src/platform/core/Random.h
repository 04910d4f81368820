#pragma once

#include <array>
#include <cstdint>

namespace sb {

// Seeded draws whose results are the same on every platform, so a run is a pure function of its
// seed. Both bounds of a range are possible results.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }
  // Where the draws are: a replay starts a run from the state the recorded run began with.
  using State = std::array<std::uint64_t, 4>;
  State state() const { return {state_[0], state_[1], state_[2], state_[3]}; }
  void restore(std::uint64_t seed, const State& state);

  int range(int low, int high);          // low..high, every value equally likely
  float range(float low, float high);    // low..high, both ends possible
  float value() { return range(0.0f, 1.0f); }
  std::uint32_t next32();

 private:
  std::uint64_t next64();
  std::uint64_t seed_ = 0;
  std::uint64_t state_[4] = {};
};

}  // namespace sb
