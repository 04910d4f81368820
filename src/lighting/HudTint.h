#pragma once

#include "platform/core/Math.h"

// The HUD texts that follow the lighting: grey at night, black by day. They are the HUD
// component's (UIScript) fields: inGameScore, GameOverr, GameOverrScore, GameOverrScoreText,
// score, scoreText, highScoreCurrent and highScoreGlobalText.
namespace lighting {

inline constexpr sb::Vec4 kNightText{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr sb::Vec4 kDayText{0.0f, 0.0f, 0.0f, 1.0f};

// All eight; a scene without the HUD has nothing to colour.
void colourHudTexts(const sb::Vec4& colour);
// Only the in-run score line.
void colourInGameScore(const sb::Vec4& colour);

}  // namespace lighting
