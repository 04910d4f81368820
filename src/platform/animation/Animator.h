#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sb {

// Named animation states on a scene object, each playing one clip. The animation system
// evaluates the playing state after the frame's late updates; a clip that does not loop holds
// its last pose when it ends.
class Animator : public Component {
 public:
  using ListKind = Animator;
  void addState(std::string name, std::shared_ptr<const AnimationClip> clip);
  bool hasState(std::string_view name) const;
  // Plays the state from its start (again, if it is the one playing).
  void play(std::string_view state);
  void stop() { playing_ = false; }

  bool isPlaying() const { return playing_; }
  const std::string& currentState() const;
  float stateTime() const { return time_; }

  std::string defaultState;  // played when the component first runs
  float speed = 1.0f;
  bool unscaledTime = false;  // animates while the game is frozen (menus over a pause)

  // The animation system's step: moves the state on and poses the targets.
  void evaluate(float deltaTime);

 protected:
  void onStart() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };
  void resolveTargets();
  void apply(const AnimationClip& clip, float time);
  void fireEvents(const AnimationClip& clip, float from, float to);

  std::vector<State> states_;
  int current_ = -1;
  float time_ = 0.0f;
  bool playing_ = false;
  bool fresh_ = false;  // played since the last evaluation: pose at the start first
  std::vector<Ref<GameObject>> targets_;
};

}  // namespace sb
