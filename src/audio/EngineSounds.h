#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// The car's engine: plays the engine clip from the run's start and bends its pitch every frame
// with the car's speed and with how long the gas has been held or let go.
class EngineSounds : public sb::Component {
 public:
  static sb::Ref<EngineSounds> instance;

  float extra_pitch = 0.0f;  // the gas part of the pitch, about -0.1 to 0.6
  sb::Ref<sb::AudioSource> MusicSource2;

  void PlaySound(std::shared_ptr<const sb::AudioClip> clip);
  void StopSound();

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;
};
