#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// The sound settings panel: the four tracks with a mark on the chosen one, the music switch
// (for this launch only) and the sound-effects switch (stored). It sits on the panel's own
// object, which starts closed; its controls call the operations below.
class changemusic : public sb::Component {
 public:
  std::shared_ptr<const sb::AudioClip> one;
  std::shared_ptr<const sb::AudioClip> two;
  std::shared_ptr<const sb::AudioClip> three;
  std::shared_ptr<const sb::AudioClip> four;
  sb::Ref<sb::GameObject> MusicT;  // the music switch's label
  sb::Ref<sb::GameObject> SfxT;    // the sound-effects switch's label
  sb::Ref<sb::GameObject> Choosen1;
  sb::Ref<sb::GameObject> Choosen2;
  sb::Ref<sb::GameObject> Choosen3;
  sb::Ref<sb::GameObject> Choosen4;
  static sb::Ref<changemusic> instance;

  void DisSelectAll();
  void SongOne();
  void SongTwo();
  void SongThree();
  void SongFour();
  void MuteAudio();
  void FxVolume();
  void OnlyMuteFxVolume();
  void OnlyOnFxVolume();
  // Opens the panel and holds the game still; closing lets time run on as it ran before, so a
  // panel opened from the pause menu closes back into the pause.
  void ActiveThePannel();
  void ClosePannel();
  bool isOpen() const;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void choose(const std::shared_ptr<const sb::AudioClip>& clip, int track);
  void mark(int track);
  void setEffects(bool on);

  float timeScaleBefore_ = 1.0f;
  bool open_ = false;
};
