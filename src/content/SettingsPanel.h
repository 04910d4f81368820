#pragma once

#include <functional>

#include "platform/core/World.h"

class GameScript;

namespace content {

// Scene 0's music and sound settings: the music player and the song starter (both kept for the
// launch by their first copies), and the settings panel behind the start screen's gear, on a
// canvas of its own above every other. Built after the run controller, which seeds the keys
// the starter and the panel read when they first run, and after the HUD, whose gear it wires.
void buildSoundSettings(sb::World& world, GameScript& run);

// A switch row of the settings window, counted from the top (settings::kFreeSwitchRow is free):
// a caption at the left, a switch at the right that calls `onClick`; returns the switch's label
// object, whose text the caller keeps as "on" or "off".
sb::GameObject& settingsSwitchRow(sb::World& world, sb::GameObject& window, int row,
                                  const char* switchName, const char* labelName,
                                  const char* caption, std::function<void()> onClick);

}  // namespace content
