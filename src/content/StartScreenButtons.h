#pragma once

#include "platform/core/Component.h"

namespace content {

// The start screen's own buttons (fortune wheel, achievements, daily road) go the moment the
// run starts, with the title, instead of waiting for their panel to close two seconds later
// over a car already driving. Sits on that panel and shows or hides its children; once the run
// is over they answer to the panel again.
class StartScreenButtons : public sb::Component {
 protected:
  void onUpdate() override;

 private:
  bool hidden_ = false;
};

}  // namespace content
