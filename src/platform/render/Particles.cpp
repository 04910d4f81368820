/*
 * Keeps two ring-like pools of particles and ages them once per update. emit() writes at the
 * pool's next slot, and advance() moves what the live list names. Age against life alone decides
 * whether a particle counts as alive; the list only narrows the search, and listed keeps a slot
 * from entering it twice.
 */
#include "platform/render/Particles.h"

#include <algorithm>

#include "platform/core/World.h"

namespace sb {
namespace {

// A default Particle has age 0 and life 1 and would count as live, so empty slots need these
// values.
Particle dead() {
  Particle p;
  p.life = 0.0f;
  p.age = 1.0f;
  return p;
}

std::size_t live(const std::vector<Particle>& pool) {
  return static_cast<std::size_t>(
      std::count_if(pool.begin(), pool.end(), [](const Particle& p) { return p.age < p.life; }));
}

}  // namespace

ParticleSystem::Pool::Pool(std::size_t size) : slots(size, dead()), listed(size, false) {
  live.reserve(size);
}

// Each live particle moves as it always has; a slot found dead leaves the live list.
void ParticleSystem::Pool::advance(float dt) {
  for (std::size_t i = 0; i < live.size();) {
    Particle& p = slots[live[i]];
    if (p.age >= p.life) {
      listed[live[i]] = false;
      // The last entry fills the gap and i stays put, so the moved entry is checked next.
      live[i] = live.back();
      live.pop_back();
      continue;
    }
    p.age += dt;
    // Clamped so that a long step stops the particle rather than reversing it: drag 5 with dt 0.25
    // would give -0.25.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
    p.velocity.y -= p.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::emit(const Particle& p) {
  Pool& pool = p.flat ? strips_ : puffs_;
  Particle& slot = pool.slots[pool.next];
  // A slot still live (the oldest, given up) is on the list already.
  if (!pool.listed[pool.next]) {
    pool.listed[pool.next] = true;
    pool.live.push_back(static_cast<std::uint32_t>(pool.next));
  }
  pool.next = (pool.next + 1) % pool.slots.size();
  slot = p;
  slot.age = 0.0f;
}

std::size_t ParticleSystem::liveCount() const { return live(puffs_.slots) + live(strips_.slots); }
std::size_t ParticleSystem::liveCount(bool flat) const {
  return live(flat ? strips_.slots : puffs_.slots);
}

void ParticleSystem::clear() {
  for (Pool* pool : {&puffs_, &strips_}) {
    std::fill(pool->slots.begin(), pool->slots.end(), dead());
    pool->live.clear();
    std::fill(pool->listed.begin(), pool->listed.end(), false);
  }
}

void ParticleSystem::afterUpdate(World& world) {
  const float dt = world.time().deltaTime;
  puffs_.advance(dt);
  strips_.advance(dt);
}

}  // namespace sb
