#pragma once

#include "platform/core/Component.h"

// Keeps a coin turning about its own x axis, a full turn a second, so it catches the light.
class CoinRotator : public sb::Component {
 protected:
  void onUpdate() override;
};
