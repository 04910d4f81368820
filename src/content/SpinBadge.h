#pragma once

#include "platform/core/World.h"

class Alerts;

namespace content {

// The spin badge: a red disc with the number of fortune-wheel spins waiting, at the upper right
// corner of `button` (the wheel's button), read when the scene loads.
Alerts& buildSpinBadge(sb::World& world, sb::GameObject& button);

}  // namespace content
