/*
 * Scores a drift step by step and lets two countdowns end it. A scoring step refills both, so they
 * run out only after an unbroken pause: the sound stops after about one second, and the points are
 * banked after about three. A drift resumed between the two keeps its points but starts its sound
 * afresh. The total grows in memory here and is only read from the store, once at the start.
 */
#include "vehicle/DriftController.h"

#include <string>

#include "achievements/FinishTutorial.h"
#include "audio/DrfitSound.h"
#include "economy/PersistentKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/Saturate.h"
#include "platform/store/Store.h"
#include "vehicle/SimpleCarController.h"
#include "vehicle/VehicleLinks.h"
#include "vehicle/WheelColliderController.h"

sb::Ref<DriftController> DriftController::instance;

namespace {

constexpr std::int32_t kPointsPerStep = 10;
constexpr float kBankingDelay = 3.0f;
constexpr float kSoundStopDelay = 1.0f;
// Squared speed, truncated: 16 (4 units a second) is still too slow to count.
constexpr std::int32_t kSlowestScoringSpeed = 16;
constexpr std::int32_t kGrowAbove = 300;
constexpr std::int32_t kRedAbove = 800;
constexpr float kGrownScale = 0.4f;
constexpr float kIdleScale = 0.2f;
// The divisor for banking: a drift of 310 points adds 62 to the total.
constexpr std::int32_t kBankingShare = 5;
const sb::Vec4 kRed{0.4f, 0.1960784f, 0.1960784f, 1.0f};

// Achievement ids in the order they are looked at, each with the drift it takes to pass.
struct DriftAchievement {
  std::int32_t id;
  std::int32_t above;
};
// Thresholds must rise down the table, since the search stops at the first locked entry and a high
// one placed early would hold back those below it.
constexpr DriftAchievement kDriftAchievements[] = {
    {1, 1000}, {5, 10000}, {9, 20000}, {15, 25000}, {17, 50000}};

}  // namespace

void DriftController::onCreate() {
  if (!instance) instance = this;
  DriftFlag = false;
}

void DriftController::onStart() {
  total_driftScore = store().getInt(keys::Driftcik);
  if (PlayerRefsDrift) PlayerRefsDrift->text = std::to_string(total_driftScore);
}

// The speed is squared and cut to a whole number before the comparison, so 16.9 counts as 16 and
// fails; 17 is the least that scores.
bool DriftController::scoringStep() const {
  const WheelColliderController* wheels = WheelColliderController::instance.get();
  const SimpleCarController* car = SimpleCarController::instance.get();
  return wheels && car && wheels->isDrifting && car->Acclerate && car->m_horizontalInput != 0.0f &&
         car->getCarSpeed() > kSlowestScoringSpeed;
}

// Scoring comes before the countdowns, so a scoring step refills them first and then loses one
// step's time like any other.
void DriftController::onFixedUpdate() {
  const float step = time().deltaTime;
  if (scoringStep()) {
    keepDriftSoundGoing();
    timeleft = kBankingDelay;
    Drifttimeleft = kSoundStopDelay;
    // The addition saturates, so an endless drift stays at the largest value instead of wrapping
    // to a negative score.
    intDriftScore = sb::saturatingAdd(intDriftScore, kPointsPerStep);
    if (DriftScore) DriftScore->text = "+" + std::to_string(intDriftScore);
    checkDriftAchievements();
    // At 10 points a step the panel grows on the 31st step, at 310. Red is looked at only once the
    // panel has grown, and comes at 810.
    if (intDriftScore > kGrowAbove) {
      if (!ScoreWentBig) {
        if (DriftPanel) DriftPanel->transform().setLocalScale(sb::Vec3(kGrownScale));
        ScoreWentBig = true;
      } else if (intDriftScore > kRedAbove) {
        if (DriftScore) DriftScore->color = kRed;
      }
    }
  }

  if (timeleft > 0.0f) {
    timeleft -= step;
    // The countdown also runs out when nothing was scored, and the zero test then leaves the total
    // and the panel alone.
    if (timeleft < 0.0f && intDriftScore != 0) {
      total_driftScore = sb::saturatingAdd(total_driftScore, intDriftScore / kBankingShare);
      if (PlayerRefsDrift) PlayerRefsDrift->text = std::to_string(total_driftScore);
      DriftScoreGoNormal();
    }
  }

  if (Drifttimeleft > 0.0f) {
    Drifttimeleft -= step;
    if (Drifttimeleft < 0.0f) {
      if (DrfitSound* sound = DrfitSound::instance.get()) {
        if (sound->MusicSource) sound->MusicSource->stop();
        sound->ChangeBack();
      }
      // Clearing the flag makes the next drift open with the first clip again.
      DriftFlag = false;
    }
  }
}

// The drift clip plays once per drift; if the drift outlasts it, the finishing clip takes over
// and repeats until the drift ends.
void DriftController::keepDriftSoundGoing() {
  DrfitSound* sound = DrfitSound::instance.get();
  // A clip still playing is left alone; restarting it on each scoring step would keep it at its
  // beginning.
  if (!sound || !sound->MusicSource || sound->MusicSource->isPlaying()) return;
  if (DriftFlag) sound->Change();
  sound->MusicSource->play();
  DriftFlag = true;
}

// Only the first locked one is looked at, so a drift passing several thresholds unlocks them on
// successive steps.
void DriftController::checkDriftAchievements() {
  if (vehiclelinks::isTutorial(world())) return;
  for (const DriftAchievement& a : kDriftAchievements) {
    if (FinishTutorial::CheckAchievements(a.id)) continue;
    // The threshold itself is not enough: 1000 points leave the first entry locked and 1010 unlock
    // it.
    if (intDriftScore > a.above) FinishTutorial::GetAchievementss(a.id);
    return;
  }
}

void DriftController::DriftScoreGoNormal() {
  intDriftScore = 0;
  if (DriftScore) {
    DriftScore->text.clear();
    DriftScore->color = textColor;
  }
  if (DriftPanel) DriftPanel->transform().setLocalScale(sb::Vec3(kIdleScale));
  ScoreWentBig = false;
}
