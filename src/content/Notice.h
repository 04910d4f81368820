#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace content {

// A short line that says why something did not happen ("not enough coins"): it pops up over its
// place with a shake, holds long enough to read and fades away by itself. Its object's Text is
// the line and its Image the plate; both fade together.
class Notice : public sb::Component {
 public:
  static constexpr float kShown = 1.6f;  // seconds, fades included

  void show(std::string_view text);

 protected:
  void onUpdate() override;

 private:
  float age_ = kShown;
};

}  // namespace content
