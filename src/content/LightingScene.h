#pragma once

#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace content {

// Scene 0 is built by day: its sky and fog colour and the sun's pose and light.
void lightTheDay(sb::World& world, sb::Light& sun);

// The day and night lighting of scene 0 (LightSettings and SetDay) and the animation states
// they play: on the sun ("Light", "inverseLights", "FastLight") and on the main camera ("Night",
// "Morning", "FastNight", which turn the sky and the fog), and the scene's ambient light by day.
// Needs the "Sun" and the camera tagged "MainCamera"; built after the car spawner, which must
// first run before SetDay.
void buildLighting(sb::World& world);

}  // namespace content
