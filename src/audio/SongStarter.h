#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// Starts the stored track once per launch: later loads of scene 0 bring a copy that removes
// itself before it runs.
class SongStarter : public sb::Component {
 public:
  std::shared_ptr<const sb::AudioClip> one;
  std::shared_ptr<const sb::AudioClip> two;
  std::shared_ptr<const sb::AudioClip> three;
  std::shared_ptr<const sb::AudioClip> four;
  static sb::Ref<SongStarter> instance;

  void SongOne();
  void SongTwo();
  void SongThree();
  void SongFour();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void play(const std::shared_ptr<const sb::AudioClip>& clip, int track);
};
