#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/WorldSystem.h"

namespace sb {

// One short-lived mark: a puff, a spark or a streak that faces the camera, or a flat strip that
// lies on a surface (a skid mark).
struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  Vec4 color{1.0f};      // at birth; colours brighter than white glow, alpha fades to 0 by death
  float size = 0.5f;     // across, at birth
  float growth = 0.0f;   // size gained per second
  float life = 1.0f;     // seconds
  float drag = 0.0f;     // share of the velocity lost per second
  float gravity = 0.0f;  // downward pull, units per second squared
  // A strip lying along `along` (its whole length) and `across` (its whole width) instead of a
  // round puff facing the camera; `size` is ignored.
  bool flat = false;
  Vec3 along{0.0f};
  Vec3 across{0.0f};
  float fadeIn = 0.0f;  // seconds to grow in from nothing
  float age = 0.0f;
};

// Every effect's particles in fixed pools, so an effect never allocates while the game runs: a
// full pool gives a new particle the oldest one's place. Flat strips (skid marks) have a pool of
// their own, so that a long slide does not use up the smoke's. Ages in scaled time: a frozen
// game holds its smoke still.
class ParticleSystem : public WorldSystem {
 public:
  static constexpr std::size_t kPuffs = 1024;
  static constexpr std::size_t kStrips = 768;

  void emit(const Particle& p);
  // Live particles, puffs first; dead slots are skipped.
  template <class F>
  void forEachLive(F&& f) const {
    for (const Particle& p : puffs_.slots)
      if (p.age < p.life) f(p);
    for (const Particle& p : strips_.slots)
      if (p.age < p.life) f(p);
  }
  std::size_t liveCount() const;
  std::size_t liveCount(bool flat) const;
  void clear();

  void afterUpdate(World& world) override;
  void beforeSceneLoad(World&) override { clear(); }

 private:
  struct Pool {
    explicit Pool(std::size_t size);
    void advance(float dt);
    std::vector<Particle> slots;
    // The slots that may be live, in no order: a pool is mostly dead slots (a few dozen puffs
    // and strips live at a time), which a frame need not look at.
    std::vector<std::uint32_t> live;
    std::vector<bool> listed;  // by slot: on `live`
    std::size_t next = 0;
  };
  Pool puffs_{kPuffs}, strips_{kStrips};
};

}  // namespace sb
