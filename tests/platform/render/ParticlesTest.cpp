#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/render/Particles.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

sb::Particle puff(float life) {
  sb::Particle p;
  p.life = life;
  return p;
}

std::vector<float> ages(const sb::ParticleSystem& particles) {
  std::vector<float> out;
  particles.forEachLive([&](const sb::Particle& p) { out.push_back(p.age); });
  return out;
}

float agedBy(int frames) {
  float age = 0.0f;
  for (int i = 0; i < frames; ++i) age += kFrame;
  return age;
}

// A full pool gives new particles the oldest places, even twice over in one frame and through a
// particle that is dead at birth: each live one still ages exactly once a frame.
TEST(Particles, EveryLiveParticleAgesOnceAFrameHoweverOftenThePoolTurnsOver) {
  sbtest::TestWorld t(1, kFrame);
  auto& particles = *t.world.system<sb::ParticleSystem>();
  for (std::size_t i = 0; i < sb::ParticleSystem::kPuffs + 10; ++i) particles.emit(puff(100.0f));
  t.stepFrames(3);
  EXPECT_EQ(particles.liveCount(false), sb::ParticleSystem::kPuffs);
  std::vector<float> seen = ages(particles);
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](float a) { return a == agedBy(3); }));

  for (std::size_t i = 0; i < sb::ParticleSystem::kPuffs; ++i) particles.emit(puff(0.0f));
  EXPECT_EQ(particles.liveCount(false), 0u);
  for (std::size_t i = 0; i < sb::ParticleSystem::kPuffs; ++i) particles.emit(puff(100.0f));
  t.stepFrames(2);
  EXPECT_EQ(particles.liveCount(false), sb::ParticleSystem::kPuffs);
  seen = ages(particles);
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](float a) { return a == agedBy(2); }));

  particles.clear();
  t.stepFrames(1);
  EXPECT_EQ(particles.liveCount(), 0u);
}

// A short-lived strip dies and stays dead; a puff with drag and gravity moves by the same sums,
// frame after frame, however many others die around it.
TEST(Particles, AParticleMovesByItsDragAndGravityUntilItDies) {
  sbtest::TestWorld t(1, kFrame);
  auto& particles = *t.world.system<sb::ParticleSystem>();
  sb::Particle strip = puff(0.05f);
  strip.flat = true;
  particles.emit(strip);
  sb::Particle thrown = puff(0.5f);
  thrown.velocity = {3.0f, 4.0f, -1.0f};
  thrown.drag = 0.8f;
  thrown.gravity = 9.8f;
  for (int i = 0; i < 5; ++i) particles.emit(puff(kFrame * static_cast<float>(i)));
  particles.emit(thrown);

  sb::Particle expected = thrown;
  for (int frame = 1; frame <= 40; ++frame) {
    t.stepFrames(1);
    if (expected.age < expected.life) {
      expected.age += kFrame;
      expected.velocity *= std::max(0.0f, 1.0f - expected.drag * kFrame);
      expected.velocity.y -= expected.gravity * kFrame;
      expected.position += expected.velocity * kFrame;
    }
    EXPECT_EQ(particles.liveCount(true), frame < 3 ? 1u : 0u) << "frame " << frame;
    std::vector<sb::Vec3> places;
    particles.forEachLive([&](const sb::Particle& p) {
      if (p.drag > 0.0f) places.push_back(p.position);
    });
    if (expected.age < expected.life) {
      ASSERT_EQ(places.size(), 1u) << "frame " << frame;
      EXPECT_EQ(places[0], expected.position) << "frame " << frame;
    } else {
      EXPECT_TRUE(places.empty()) << "frame " << frame;
    }
  }
}

}  // namespace
