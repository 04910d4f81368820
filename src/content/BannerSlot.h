#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace content {

// Keeps a banner in the free strip under the score: straight under it, or under the drift
// counter while that one shows, so a banner never covers a number the player is reading.
class BannerSlot : public sb::Component {
 public:
  float underScore = 98.0f;   // reference pixels from the top
  float underDrift = 200.0f;  // below the drift counter's full size

 protected:
  void onUpdate() override;

 private:
  sb::Ref<sb::Text> drift_;
  bool looked_ = false;
};

}  // namespace content
