#pragma once

#include <cstdint>
#include <string>

#include "platform/core/World.h"

// The score keeper's calls into the HUD, the lighting, the wheels, the drift scoring and the
// player body. Each forwards to that component's singleton slot; in a scene without that
// component it does what the game does without it (ScoreLinks.cpp says what).
namespace scorelinks {
void setInGameScore(sb::World& world, const std::string& text);
bool morningMode(sb::World& world);
bool nightMode(sb::World& world);
void switchToNight(sb::World& world);
void switchToMorning(sb::World& world);
void wheelsGoNormal(sb::World& world);
std::int32_t totalDriftScore(sb::World& world);
void slowBallKeepingHeading(sb::GameObject& ball, float by);
}  // namespace scorelinks
