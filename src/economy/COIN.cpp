#include "economy/COIN.h"

#include <string>

#include "achievements/FinishTutorial.h"
#include "economy/Audio.h"
#include "economy/CoinSoundEffect.h"
#include "effects/Effects.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/store/Saturate.h"
#include "platform/ui/Text.h"
#include "run/ScoreManager.h"
#include "run/UIScript.h"

namespace {

constexpr float kPitchStep = 0.03f;
constexpr float kPitchTop = 2.5f;
constexpr std::int32_t kCoinCollector = 3;  // the achievement for a run's fiftieth coin
constexpr std::int32_t kCollectorCount = 50;

struct LevelReward {
  sb::Template Audio::*effect;
  std::int32_t coins;
};

// Later levels make every coin worth more; a level past the last row (never reached in a run)
// pays nothing and shows nothing.
LevelReward rewardAt(std::int32_t level) {
  if (level == 0) return {&Audio::plus1, 2};
  if (level >= 1 && level <= 2) return {&Audio::plus2, 3};
  if (level >= 3 && level <= 5) return {&Audio::plus3, 4};
  return {nullptr, 0};
}

}  // namespace

void COIN::onTriggerEnter(sb::GameObject&) { pickUp(); }

void COIN::pickUp() {
  Audio* audio = Audio::instance.get();
  sb::AudioSource* source = audio ? audio->MusicSource.get() : nullptr;
  if (source) {
    source->playOneShot(audio->Coin);
    if (source->pitch >= kPitchTop) source->pitch = 1.0f;
    source->pitch += kPitchStep;
  }

  ScoreManager* score = ScoreManager::instance.get();
  if (score) {
    const LevelReward reward = rewardAt(score->levelCount);
    if (reward.effect && audio) {
      const sb::Template& effect = audio->*reward.effect;
      if (effect) world().pools().take(effect, transform().position(), effect.rotation);
    }
    score->coin_score = sb::saturatingAdd(score->coin_score, reward.coins);
    score->temp_coin_score = sb::saturatingAdd(score->temp_coin_score, 1);
    if (!FinishTutorial::CheckAchievements(kCoinCollector) &&
        score->temp_coin_score == kCollectorCount)
      FinishTutorial::GetAchievementss(kCoinCollector);
  }

  const sb::Vec3 at = transform().position();
  effects::coinBurst(world(), at, static_cast<std::uint32_t>(std::abs(at.x * 11.0f + at.z * 5.0f)));
  // Hidden, not destroyed: its piece comes back from the pool with the coin shown again.
  gameObject().setActive(false);

  if (score && UIScript::instance && UIScript::instance->Coin_count)
    UIScript::instance->Coin_count->text = std::to_string(score->coin_score);

  if (CoinSoundEffect::instance) {
    CoinSoundEffect::instance->timeleft = 3.0f;
    CoinSoundEffect::instance->countdown = true;
  }
}
