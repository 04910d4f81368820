#pragma once

#include "platform/core/World.h"

namespace content {

// Scene 0's car sounds and drift scoring: the engine and drift sources, the drift controller,
// and its two texts on the run's canvas (the drift panel under the score line, the drift-point
// total in the top left corner). Built after the HUD, whose canvas it finds by name, and after
// the run controller, whose engine clip it sets.
void buildCarSounds(sb::World& world);

namespace drifthud {
inline constexpr const char* kDriftPanel = "DriftPanel";
inline constexpr const char* kDriftScore = "DriftScore";
inline constexpr const char* kDriftTotal = "DriftTotal";
}  // namespace drifthud

}  // namespace content
