#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// Keeps the run's counters: points, the coin balance, this run's coin pickups, the level and the
// platform total that carries on from run to run. Stores them when the run ends; the balance it
// stores is the store's own plus what the run earned, never its older copy.
class ScoreManager : public sb::Component {
 public:
  static sb::Ref<ScoreManager> instance;

  std::int32_t score = 0;
  std::int32_t coin_score = 0;
  std::int32_t temp_coin_score = 0;
  std::int32_t levelCount = 0;
  sb::Ref<sb::GameObject> ball;
  sb::Ref<sb::GameObject> camera_current;
  std::int32_t temp = 0;

  void StopScore();
  void levelUp();
  void InvokeCall();

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;
  void onApplicationSuspend() override;

 private:
  std::int32_t balanceAtStart_ = 0;  // the stored balance coin_score was copied from
};
