#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// The drift's tyre sound: the drift clip, and the finishing clip that takes over when a drift
// outlasts it. Drift scoring starts, switches and stops it.
class DrfitSound : public sb::Component {
 public:
  std::shared_ptr<const sb::AudioClip> Drift;
  std::shared_ptr<const sb::AudioClip> DriftFinish;
  sb::Ref<sb::AudioSource> MusicSource;
  static sb::Ref<DrfitSound> instance;

  void Change();
  void ChangeBack();
  void PlayDriftSFX();
  void StopDriftSFX();

 protected:
  void onCreate() override;
  void onStart() override;
};
