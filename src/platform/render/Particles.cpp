#include "platform/render/Particles.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sb {
namespace {

Particle dead() {
  Particle p;
  p.life = 0.0f;
  p.age = 1.0f;
  return p;
}

void advance(std::vector<Particle>& pool, float dt) {
  for (Particle& p : pool) {
    if (p.age >= p.life) continue;
    p.age += dt;
    p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
    p.velocity.y -= p.gravity * dt;
    p.position += p.velocity * dt;
  }
}

std::size_t live(const std::vector<Particle>& pool) {
  return static_cast<std::size_t>(
      std::count_if(pool.begin(), pool.end(), [](const Particle& p) { return p.age < p.life; }));
}

}  // namespace

ParticleSystem::ParticleSystem() : puffs_(kPuffs, dead()), strips_(kStrips, dead()) {}

void ParticleSystem::emit(const Particle& p) {
  std::vector<Particle>& pool = p.flat ? strips_ : puffs_;
  std::size_t& next = p.flat ? nextStrip_ : nextPuff_;
  Particle& slot = pool[next];
  next = (next + 1) % pool.size();
  slot = p;
  slot.age = 0.0f;
}

std::size_t ParticleSystem::liveCount() const { return live(puffs_) + live(strips_); }
std::size_t ParticleSystem::liveCount(bool flat) const { return live(flat ? strips_ : puffs_); }

void ParticleSystem::clear() {
  std::fill(puffs_.begin(), puffs_.end(), dead());
  std::fill(strips_.begin(), strips_.end(), dead());
}

void ParticleSystem::afterUpdate(World& world) {
  const float dt = world.time().deltaTime;
  advance(puffs_, dt);
  advance(strips_, dt);
}

}  // namespace sb
