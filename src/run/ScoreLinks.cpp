#include "run/ScoreLinks.h"

#include "economy/PersistentKeys.h"
#include "lighting/LightSettings.h"
#include "lighting/SetDay.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "run/BallController.h"
#include "run/UIScript.h"
#include "vehicle/DriftController.h"
#include "vehicle/WheelColliderController.h"

namespace scorelinks {

void setInGameScore(sb::World&, const std::string& text) {
  if (UIScript::instance && UIScript::instance->inGameScore)
    UIScript::instance->inGameScore->text = text;
}

// A scene without the lighting is in neither mode, so its score thresholds never switch.
bool morningMode(sb::World&) { return SetDay::instance && SetDay::instance->morning_mode; }
bool nightMode(sb::World&) {
  return LightSettings::instance && LightSettings::instance->night_mode;
}
void switchToNight(sb::World&) {
  if (LightSettings::instance) LightSettings::instance->NightMode();
}
void switchToMorning(sb::World&) {
  if (SetDay::instance) SetDay::instance->MorningMode();
}

void wheelsGoNormal(sb::World&) {
  if (WheelColliderController::instance) WheelColliderController::instance->WheelsGoNormal();
}

// A scene without drift scoring has earned no drift points; the stored total is kept as it is.
std::int32_t totalDriftScore(sb::World& world) {
  if (DriftController::instance) return DriftController::instance->total_driftScore;
  return world.store().getInt(keys::Driftcik);
}

void slowBallKeepingHeading(sb::GameObject& ball, float by) {
  auto* body = ball.getComponent<BallController>();
  if (!body) return;
  body->speed -= by;
  body->SwitchDirection();
  body->SwitchDirection();
}

}  // namespace scorelinks
