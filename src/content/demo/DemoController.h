#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace sb

namespace content::demo {

// Answers the viewer's button: the car hops, a chirp plays and the counter goes up. Also draws
// the frame time with the immediate-mode label.
class DemoController : public sb::Component {
 public:
  sb::Ref<sb::Animator> car;
  sb::Ref<sb::AudioSource> speaker;
  sb::Ref<sb::Text> counter;
  sb::Ref<sb::Image> buttonFace;
  std::shared_ptr<const sb::AudioClip> chirp;

  void pressed();
  void released();
  int presses() const { return presses_; }

 protected:
  void onStart() override;
  void onGui() override;

 private:
  int presses_ = 0;
};

}  // namespace content::demo
