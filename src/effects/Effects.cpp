/*
 * Each effect looks up the world's particle system, returns if there is none, then fills in
 * Particle values on the stack and hands them to emit. Where an effect is scattered, the scatter
 * comes from hashing the caller's seed with salts fixed in the code, so nothing is remembered
 * between calls and equal arguments give equal particles. Fixed lifts and scatter are added in
 * world axes, with +y as up.
 */
#include "effects/Effects.h"

#include <cmath>

#include "platform/render/Particles.h"

namespace effects {
namespace {

using sb::Particle;
using sb::Vec3;
using sb::Vec4;

// A small integer hash spread to [-1, 1]: the same seed makes the same effect.
float jitter(std::uint32_t seed, std::uint32_t salt) {
  // Unsigned overflow wraps by definition, so these products may overflow freely. The shifts fold
  // high bits into the low ones, and the result is made from the low 16 alone.
  std::uint32_t x = seed * 747796405u + salt * 2891336453u + 12345u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  // The low 16 bits run from 0 to 65535: 0 gives -1, and 65535 / 32767.5 - 1 gives 1.
  return static_cast<float>(x & 0xffffu) / 32767.5f - 1.0f;
}

// Uses three salts in a row, so two calls with one seed need salts at least 3 apart to differ
// independently: tyreSmoke takes 1 to 3, 4 to 6, then 7.
Vec3 spread(std::uint32_t seed, std::uint32_t salt) {
  return {jitter(seed, salt), jitter(seed, salt + 1), jitter(seed, salt + 2)};
}

sb::ParticleSystem* pools(sb::World& world) { return world.system<sb::ParticleSystem>(); }

}  // namespace

void tyreSmoke(sb::World& world, Vec3 at, Vec3 velocity, std::uint32_t seed) {
  auto* ps = pools(world);
  if (!ps) return;
  Particle p;
  p.position = at + Vec3(0.0f, 0.35f, 0.0f) + spread(seed, 1) * 0.1f;
  p.velocity = velocity * 0.15f + Vec3(0.0f, 0.9f, 0.0f) + spread(seed, 4) * 0.5f;
  const float grey = 0.86f + 0.08f * jitter(seed, 7);
  p.color = {grey, grey, grey + 0.02f, 0.75f};
  p.size = 0.6f;
  p.growth = 2.4f;
  p.life = 0.8f;
  p.drag = 2.0f;
  p.fadeIn = 0.08f;
  ps->emit(p);
}

void skidMark(sb::World& world, Vec3 from, Vec3 to, Vec3 normal) {
  auto* ps = pools(world);
  if (!ps) return;
  const Vec3 along = to - from;
  const float length = glm::length(along);
  // The length divides below, and a zero direction would make normalize return NaN, so a strip
  // under a thousandth of a unit is dropped.
  if (length < 1e-3f) return;
  Particle p;
  p.flat = true;
  p.position = 0.5f * (from + to) + normal * 0.04f;
  // The scale adds 0.06 units whatever the length: a strip of 0.5 becomes 0.5 * 1.12 = 0.56.
  p.along = along * (1.0f + 0.06f / length);  // overlapping the next strip, so no gaps show
  // Normalising keeps the width the same for short and long strips. The normal must not run
  // parallel to the strip, or the cross product is zero.
  p.across = glm::normalize(glm::cross(normal, along)) * 0.2f;
  p.color = {0.05f, 0.05f, 0.06f, 0.6f};
  p.life = 4.5f;
  ps->emit(p);
}

void coinBurst(sb::World& world, Vec3 at, std::uint32_t seed) {
  auto* ps = pools(world);
  if (!ps) return;
  Particle ring;
  ring.position = at;
  ring.color = {1.6f, 1.3f, 0.45f, 0.7f};
  ring.size = 0.5f;
  ring.growth = 4.0f;
  ring.life = 0.3f;
  ps->emit(ring);
  for (std::uint32_t i = 0; i < 7; ++i) {
    Particle spark;
    // The steps are about 51 degrees, and each spark strays by at most 0.3 of a step, so
    // neighbours never swap places.
    const float a = 6.2831853f * (static_cast<float>(i) + 0.3f * jitter(seed, i)) / 7.0f;
    spark.position = at;
    // Salts 20 to 26 stay clear of the 0 to 6 used for the angles; the upward speed falls between
    // 2.5 and 4.5.
    spark.velocity = Vec3(std::cos(a) * 3.0f, 3.5f + jitter(seed, i + 20), std::sin(a) * 3.0f);
    spark.color = {2.0f, 1.6f, 0.5f, 1.0f};  // glowing gold
    spark.size = 0.16f;
    spark.growth = -0.15f;
    spark.life = 0.55f;
    spark.gravity = 9.0f;
    spark.drag = 1.0f;
    ps->emit(spark);
  }
}

void nitroStreak(sb::World& world, Vec3 at, Vec3 velocity, std::uint32_t seed) {
  auto* ps = pools(world);
  if (!ps) return;
  Particle p;
  p.position = at + spread(seed, 3) * 0.08f;
  p.velocity = -velocity * 0.25f;
  p.color = {0.5f, 1.8f, 2.0f, 0.8f};  // glowing cyan
  p.size = 0.42f;
  p.growth = -0.9f;
  p.life = 0.4f;
  ps->emit(p);
}

void mineBlast(sb::World& world, Vec3 at, std::uint32_t seed) {
  auto* ps = pools(world);
  if (!ps) return;
  Particle flash;
  flash.position = at + Vec3(0.0f, 0.6f, 0.0f);
  flash.color = {2.0f, 1.2f, 0.4f, 0.95f};
  flash.size = 1.5f;
  flash.growth = 9.0f;
  flash.life = 0.25f;
  ps->emit(flash);
  for (std::uint32_t i = 0; i < 14; ++i) {
    Particle smoke;
    // A step of 3 gives each puff its own three position salts.
    smoke.position = at + spread(seed, i * 3) * 0.6f + Vec3(0.0f, 0.4f, 0.0f);
    smoke.velocity = spread(seed, i * 3 + 40) * 2.5f + Vec3(0.0f, 2.5f, 0.0f);
    const float dark = 0.16f + 0.06f * jitter(seed, i + 90);
    smoke.color = {dark, dark * 0.95f, dark * 0.9f, 0.75f};
    smoke.size = 0.9f;
    smoke.growth = 2.2f;
    // Lifetimes from 1.0 to 1.6 keep the puffs from all vanishing at once.
    smoke.life = 1.3f + 0.3f * jitter(seed, i + 70);
    smoke.drag = 1.6f;
    ps->emit(smoke);
  }
  for (std::uint32_t i = 0; i < 10; ++i) {
    Particle ember;
    ember.position = at + Vec3(0.0f, 0.4f, 0.0f);
    // Salts from 200 up lie above those of the smoke, so embers do not copy its directions.
    ember.velocity = spread(seed, i * 5 + 200) * 6.0f + Vec3(0.0f, 5.0f, 0.0f);
    ember.color = {2.0f, 0.6f, 0.25f, 1.0f};
    ember.size = 0.14f;
    ember.life = 0.7f;
    ember.gravity = 12.0f;
    ps->emit(ember);
  }
}

void landingDust(sb::World& world, Vec3 at, std::uint32_t seed) {
  auto* ps = pools(world);
  if (!ps) return;
  for (std::uint32_t i = 0; i < 8; ++i) {
    Particle p;
    const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
    // The 0.9 scales the height too: the dust starts on a ring of radius 0.9, lifted 0.09.
    p.position = at + Vec3(std::cos(a), 0.1f, std::sin(a)) * 0.9f;
    p.velocity = Vec3(std::cos(a) * 2.2f, 0.6f + 0.3f * jitter(seed, i), std::sin(a) * 2.2f);
    p.color = {0.78f, 0.74f, 0.68f, 0.5f};
    p.size = 0.5f;
    p.growth = 1.4f;
    p.life = 0.7f;
    p.drag = 3.0f;
    ps->emit(p);
  }
}

void fallTrail(sb::World& world, Vec3 at, std::uint32_t seed) {
  auto* ps = pools(world);
  if (!ps) return;
  Particle p;
  p.position = at + spread(seed, 11) * 0.3f;
  p.color = {0.9f, 0.92f, 0.96f, 0.35f};
  p.size = 0.7f;
  p.growth = 1.5f;
  p.life = 0.9f;
  ps->emit(p);
}

}  // namespace effects
