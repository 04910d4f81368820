#include "run/ScoreLinks.h"

#include "platform/ui/Text.h"
#include "run/BallController.h"
#include "run/UIScript.h"
#include "vehicle/WheelColliderController.h"

namespace scorelinks {

void setInGameScore(sb::World&, const std::string& text) {
  if (UIScript::instance && UIScript::instance->inGameScore)
    UIScript::instance->inGameScore->text = text;
}

// Not built yet: SetDay and LightSettings. With no lighting in the scene neither mode is on, so
// the score thresholds never switch the lights.
bool morningMode(sb::World&) { return false; }
bool nightMode(sb::World&) { return false; }
void switchToNight(sb::World&) {}
void switchToMorning(sb::World&) {}

void wheelsGoNormal(sb::World&) {
  if (WheelColliderController::instance) WheelColliderController::instance->WheelsGoNormal();
}

// Not built yet: DriftController.total_driftScore.
std::int32_t totalDriftScore(sb::World&) { return 0; }

void slowBallKeepingHeading(sb::GameObject& ball, float by) {
  auto* body = ball.getComponent<BallController>();
  if (!body) return;
  body->speed -= by;
  body->SwitchDirection();
  body->SwitchDirection();
}

}  // namespace scorelinks
