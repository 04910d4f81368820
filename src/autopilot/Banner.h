#pragma once

#include <string_view>

#include "platform/core/World.h"

// The word over the top of the screen while the game plays itself ("DEMO") or a run again
// ("REPLAY"), so nobody takes it for their own run.
void drawBanner(sb::World& world, std::string_view text);
