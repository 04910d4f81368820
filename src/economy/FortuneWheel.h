#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace sb {
class AudioSource;
}

// The fortune wheel of scene 0: five levels of twelve 30-degree sectors, six of them prizes. A
// spin turns the wheel's own object in a few hundred shrinking steps and holds what it lands
// on as a pending reward; the player then banks everything pending (Collect) or bets it on the
// next level (NextLevel, which gives a spin for it). A bust loses what is pending, and every
// series ends back on level 1.
class FortuneWheel : public sb::Component {
 public:
  static sb::Ref<FortuneWheel> instance;

  // One sector's payout at one level.
  struct Prize {
    enum class Kind { Bust, Coins, Spins, Car } kind = Kind::Bust;
    std::int32_t amount = 0;  // coins, spins, or the car's pending value
    const char* text = "You are busted";
  };
  // Sector of a whole-degree stop angle: -1 for a bust, 0..5 for prizes A to F.
  static int SectorOf(std::int32_t finalAngle);
  static Prize PrizeAt(int level, int sector);
  // The step count a spin at `level` makes for the draw `r` (level 1: the draw is n itself).
  static std::int32_t StepsFor(int level, std::int32_t r);
  // The gallery car a pending car value names, or -1.
  static int CarOfValue(std::int32_t value);

 private:
  std::int32_t randomvalue = 0;
  float timeInterval = 0.0088f;
  bool idle = false;
  std::int32_t finalAngle = 0;
  float rotation_scale = 5.0f;

 public:
  sb::Ref<sb::Text> winText;
  sb::Ref<sb::Text> LevelText;
  sb::Ref<sb::GameObject> spinButton;
  sb::Ref<sb::GameObject> getpannel;
  sb::Ref<sb::GameObject> bustedpannel;
  sb::Ref<sb::GameObject> Level1, Level2, Level3, Level4, Level5;
  sb::Ref<sb::GameObject> FreeSpins;
  sb::Ref<sb::GameObject> nextlevel;
  sb::Ref<sb::GameObject> backButton;
  sb::Ref<sb::Text> SpinCount;
  std::shared_ptr<const sb::AudioClip> Fortune, win, lose;

 private:
  std::array<std::int32_t, 5> spinrewards{};
  std::array<std::int32_t, 5> coinrewards{};
  std::array<std::int32_t, 5> carrewards{};
  bool busted = false;
  std::int32_t LevelCount = 1;

 public:
  // Bound to the spin control: starts the routine Spin.
  void StartSpin();
  void Collect();
  void NextLevel();
  void OpenLevel(std::int32_t level);
  void ActiveButton();
  void SpinCountPlus();
  void CoinRewards(std::int32_t value);
  void SpinRewards(std::int32_t value);
  void CarRewards(std::int32_t value);
  void SumUpCoins();
  void SumUpSpins();
  void SumUpCars();
  void ResetRewards();
  // Bound to the back control: leaves the wheel, banking first whatever a win left pending.
  void Leave();

  // For the window and tests.
  bool spinning() const { return !idle; }
  bool wasBusted() const { return busted; }
  std::int32_t level() const { return LevelCount; }
  std::int32_t stopAngle() const { return finalAngle; }
  std::int32_t steps() const { return randomvalue; }
  bool hasPending() const;
  const std::array<std::int32_t, 5>& pendingCoins() const { return coinrewards; }
  const std::array<std::int32_t, 5>& pendingSpins() const { return spinrewards; }
  const std::array<std::int32_t, 5>& pendingCars() const { return carrewards; }

  const sb::Operations& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  sb::Routine Spin();
  void turn(float degrees);
  std::int32_t wholeDegrees() const;
  void apply(int sector);
  int levelOfText() const;
  sb::AudioSource* source() const;
};
