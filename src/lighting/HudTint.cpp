/*
 * Recolours the HUD's texts through the UIScript instance, leaving alone a text that is unset or
 * that onPlate finds on a panel.
 */
#include "lighting/HudTint.h"

#include "platform/ui/Image.h"
#include "run/UIScript.h"

namespace lighting {

void colourHudTexts(const sb::Vec4& colour) {
  UIScript* hud = UIScript::instance.get();
  if (!hud) return;
  for (sb::Ref<sb::Text>* text :
       {&hud->inGameScore, &hud->GameOverr, &hud->GameOverrScore, &hud->GameOverrScoreText,
        &hud->score, &hud->scoreText, &hud->highScoreCurrent, &hud->highScoreGlobalText})
    if (*text && !onPlate(**text)) (*text)->color = colour;
}

bool onPlate(const sb::Text& text) {
  // The walk begins at the text's own object, so an Image there counts as well; an alpha of
  // exactly 0.5 already makes a plate.
  for (const sb::Transform* t = &text.transform(); t; t = t->parent())
    if (const auto* plate = t->gameObject().getComponent<sb::Image>();
        plate && plate->color.a >= 0.5f)
      return true;
  return false;
}

void colourInGameScore(const sb::Vec4& colour) {
  UIScript* hud = UIScript::instance.get();
  if (hud && hud->inGameScore && !onPlate(*hud->inGameScore)) hud->inGameScore->color = colour;
}

}  // namespace lighting
