#pragma once

#include "platform/core/World.h"

namespace Laurelite::Main {
class AchievementsControl;
}

namespace content {

// The achievements window (a scrolling list of every record), the unlock banner tagged "Super"
// with its sound, and the start screen's button that opens the window, under `startScreen`.
// Gives the control its element template and banner-copy parent.
void buildAchievementsUi(sb::World& world, sb::GameObject& startScreen,
                         Laurelite::Main::AchievementsControl& control);

}  // namespace content
