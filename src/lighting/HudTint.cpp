#include "lighting/HudTint.h"

#include "run/UIScript.h"

namespace lighting {

void colourHudTexts(const sb::Vec4& colour) {
  UIScript* hud = UIScript::instance.get();
  if (!hud) return;
  for (sb::Ref<sb::Text>* text :
       {&hud->inGameScore, &hud->GameOverr, &hud->GameOverrScore, &hud->GameOverrScoreText,
        &hud->score, &hud->scoreText, &hud->highScoreCurrent, &hud->highScoreGlobalText})
    if (*text) (*text)->color = colour;
}

void colourInGameScore(const sb::Vec4& colour) {
  UIScript* hud = UIScript::instance.get();
  if (hud && hud->inGameScore) hud->inGameScore->color = colour;
}

}  // namespace lighting
