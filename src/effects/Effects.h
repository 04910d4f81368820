#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/World.h"

// The game's small answers to what happens on the road, all drawn from the engine's particle
// pools: nothing here allocates. Every call does nothing in a world without particles. The
// shapes vary by a seed the caller passes (a frame count, a coin's place) rather than by the
// world's random draws, which lay the road and must not move with the effects.
namespace effects {

// Accents of the art palette, the same at every hour.
inline constexpr sb::Vec4 kCoinGold{1.0f, 0.79f, 0.24f, 1.0f};
inline constexpr sb::Vec4 kNitroCyan{0.24f, 0.88f, 1.0f, 1.0f};
inline constexpr sb::Vec4 kMineRed{1.0f, 0.3f, 0.3f, 1.0f};

// A grey-white puff rising from a sliding tyre at `at`, left behind a car moving at `velocity`.
void tyreSmoke(sb::World& world, sb::Vec3 at, sb::Vec3 velocity, std::uint32_t seed);
// A dark strip on the road from `from` to `to` under a tyre, lying on `normal`.
void skidMark(sb::World& world, sb::Vec3 from, sb::Vec3 to, sb::Vec3 normal);
// A gold ring and seven sparks where a coin was taken.
void coinBurst(sb::World& world, sb::Vec3 at, std::uint32_t seed);
// A cyan streak behind a boosted car.
void nitroStreak(sb::World& world, sb::Vec3 at, sb::Vec3 velocity, std::uint32_t seed);
// An orange flash and a cloud of dark smoke.
void mineBlast(sb::World& world, sb::Vec3 at, std::uint32_t seed);
// Dust thrown up round a car landing from a jump.
void landingDust(sb::World& world, sb::Vec3 at, std::uint32_t seed);
// A pale trail a falling car leaves behind as it drops into the void.
void fallTrail(sb::World& world, sb::Vec3 at, std::uint32_t seed);

}  // namespace effects
