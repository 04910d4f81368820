#pragma once

#include "platform/core/World.h"

class FrameRate;

namespace content {

// The run's pause: the pause button (top right, while a run is on), the pause panel over the HUD
// (resume, restart, the gallery, the sound settings, quit and the studio's links), the stalled
// car's 3-2-1 countdown with its restart offer, and the frame-time overlay with its switch in the
// sound settings' free row (so they are built first). The pause hides `otherMenu` and a restart
// shows it again.
void buildPauseMenu(sb::World& world, sb::GameObject& otherMenu);

// The frame-time overlay, for every scene.
FrameRate& buildFrameRate(sb::World& world);

}  // namespace content
