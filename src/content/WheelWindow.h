#pragma once

#include "platform/core/World.h"

namespace content {

// The fortune wheel's window in scene 0 (the wheel and its five faces, the level, result and
// spin count, the spin, free-spin, collect, next-level and back controls, the win and bust
// panels and the wheel's sounds), and the start screen's button that opens it, with the badge
// for the spins waiting, under `startScreen`.
void buildWheelWindow(sb::World& world, sb::GameObject& startScreen);

}  // namespace content
