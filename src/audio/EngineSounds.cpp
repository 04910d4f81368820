#include "audio/EngineSounds.h"

#include "economy/PersistentKeys.h"
#include "platform/store/Store.h"
#include "vehicle/SimpleCarController.h"

sb::Ref<EngineSounds> EngineSounds::instance;

namespace {

// The gas part moves by frames, not seconds: it climbs slowly while the gas is held and drops
// five times as fast when it is let go, as an engine winds up and falls back.
constexpr float kGasRise = 0.001f;
constexpr float kGasFall = 0.005f;
constexpr float kGasTop = 0.6f;
constexpr float kGasBottom = -0.1f;
// Squared speed to pitch: 0.5 at a standstill, 1 at a squared speed of 150.
constexpr float kSpeedPerPitch = 300.0f;
constexpr float kStandstillPitch = 0.5f;

}  // namespace

void EngineSounds::onCreate() {
  if (!instance) instance = this;
}

void EngineSounds::onStart() {
  if (store().getInt(keys::sfx) == 0 && MusicSource2) MusicSource2->volume = 0.0f;
}

void EngineSounds::PlaySound(std::shared_ptr<const sb::AudioClip> clip) {
  if (!MusicSource2) return;
  MusicSource2->clip = std::move(clip);
  MusicSource2->play();
}

void EngineSounds::StopSound() {
  if (MusicSource2) MusicSource2->stop();
}

void EngineSounds::onLateUpdate() {
  const SimpleCarController* car = SimpleCarController::instance.get();
  if (!car) return;
  if (car->Acclerate && extra_pitch < kGasTop) extra_pitch += kGasRise;
  if (!car->Acclerate && extra_pitch > kGasBottom) extra_pitch -= kGasFall;
  if (MusicSource2)
    MusicSource2->pitch = extra_pitch + (car->current_velocity / kSpeedPerPitch + kStandstillPitch);
}
