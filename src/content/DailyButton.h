#pragma once

#include "platform/core/World.h"

namespace content {

// The start screen's choice of the daily road, in its lower right corner: a press loads the
// road of the day. On the daily road it names the day instead.
void buildDailyButton(sb::World& world, sb::GameObject& startScreen);

}  // namespace content
