#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

// The HUD texts that follow the lighting: grey at night, black by day. They are the HUD
// component's (UIScript) fields: inGameScore, GameOverr, GameOverrScore, GameOverrScoreText,
// score, scoreText, highScoreCurrent and highScoreGlobalText. Only those drawn straight over the
// world change: black on a sky suits it, black on the game-over panel's dark plate cannot be
// read, so a text on a plate of its own keeps its colour at every hour.
namespace lighting {

inline constexpr sb::Vec4 kNightText{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr sb::Vec4 kDayText{0.0f, 0.0f, 0.0f, 1.0f};

// All eight that are not on a plate; a scene without the HUD has nothing to colour.
void colourHudTexts(const sb::Vec4& colour);
// Only the in-run score line.
void colourInGameScore(const sb::Vec4& colour);
// Whether a text sits on a panel of the HUD's (an image at least half opaque behind it).
bool onPlate(const sb::Text& text);

}  // namespace lighting
