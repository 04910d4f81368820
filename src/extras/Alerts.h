#pragma once

#include "platform/core/Component.h"

// The badge on the fortune wheel's button: how many spins are waiting, as stored when the scene
// loaded; hidden when there are none.
class Alerts : public sb::Component {
 public:
  sb::Ref<sb::GameObject> Alert;      // the badge
  sb::Ref<sb::GameObject> AlertText;  // carries the badge's number

 protected:
  void onStart() override;
};
