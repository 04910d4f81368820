#pragma once

// Scene 0 on a normal run with a coin to hand: each `pickUp` stands a fresh coin far from the
// road and lets a body enter it, as the physics step's trigger dispatch would.

#include "economy/Audio.h"
#include "economy/COIN.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/SphereCollider.h"
#include "run/ScoreRig.h"

namespace cointest {

// Far from the road the run lays, so nothing else is near the coins placed here.
inline const sb::Vec3 kAway{-300.0f, 120.0f, 300.0f};

struct CoinRun : scoretest::NormalRun {
  explicit CoinRun(std::uint64_t seed = 1) : NormalRun(seed) {
    toucher = &t.world.createObject("Toucher");
    toucher->transform().setPosition(kAway + sb::Vec3(0.0f, 50.0f, 0.0f));
  }

  sb::GameObject& standCoin(const sb::Vec3& at = kAway) {
    sb::GameObject& coin = t.world.createObject("Coin");
    coin.transform().setPosition(at);
    coin.addComponent<sb::SphereCollider>(sb::Vec3(0.0f), 0.6f, true);
    coin.addComponent<COIN>();
    return coin;
  }
  // One pickup, then the frame that clears the taken coin away.
  void pickUp() {
    standCoin().getComponent<COIN>()->triggerEntered(*toucher);
    t.stepFrames(1);
  }
  float pitch() { return Audio::instance->MusicSource->pitch; }

  sb::GameObject* toucher = nullptr;
};

}  // namespace cointest
