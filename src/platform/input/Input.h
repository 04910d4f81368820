#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sb {

// What the game asks of input: a tap (primary press) this frame and the named axes. Backends
// and tests queue events; beginFrame applies them at the start of the frame that sees them.
class Input {
 public:
  bool tapped() const { return tapped_; }
  float axis(std::string_view name) const;

  void queueTap() { queuedTap_ = true; }
  void setAxis(std::string_view name, float value);

  void beginFrame();

 private:
  struct Axis {
    std::string name;
    float value = 0.0f;
  };
  bool tapped_ = false;
  bool queuedTap_ = false;
  std::vector<Axis> axes_;
};

}  // namespace sb
