#include "run/ScoreLinks.h"

namespace scorelinks {

// Not built yet: UIScript (the in-run score text).
void setInGameScore(sb::World&, const std::string&) {}

// Not built yet: SetDay and LightSettings. With no lighting in the scene neither mode is on, so
// the score thresholds never switch the lights.
bool morningMode(sb::World&) { return false; }
bool nightMode(sb::World&) { return false; }
void switchToNight(sb::World&) {}
void switchToMorning(sb::World&) {}

// Not built yet: WheelColliderController.WheelsGoNormal.
void wheelsGoNormal(sb::World&) {}

// Not built yet: DriftController.total_driftScore.
std::int32_t totalDriftScore(sb::World&) { return 0; }

// Not built yet: BallController (speed and SwitchDirection) and the camera's animation states.
void slowBallKeepingHeading(sb::GameObject&, float) {}
void playScreenRedToBlack(sb::GameObject&) {}

}  // namespace scorelinks
