#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace content {

// The game-over panel's REPLAY: plays the run just ended again. Only a game that keeps its runs
// (one with a replay player) shows it.
void buildReplayButton(sb::World& world, sb::GameObject& panel);

}  // namespace content
