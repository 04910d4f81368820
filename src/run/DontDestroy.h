#pragma once

#include "platform/core/World.h"

// Keeps its scene object across scene loads.
class DontDestroy : public sb::Component {
 protected:
  void onStart() override { world().keepAlive(gameObject()); }
};
