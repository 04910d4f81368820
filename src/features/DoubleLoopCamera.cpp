/*
 * Finds the camera at start, and on each entry plays the loop's look and schedules the rewind by
 * name, which must match the entry in operations.
 */
#include "features/DoubleLoopCamera.h"

#include "achievements/FinishTutorial.h"
#include "features/CameraLook.h"

namespace {
constexpr float kRewindAfter = 3.0f;
constexpr std::int32_t kLoopAchievement = 7;
}  // namespace

const sb::Operations& DoubleLoopCamera::operations() const {
  static const sb::Operations ops = sb::Operations::of<DoubleLoopCamera>({
      {"Rewind", &DoubleLoopCamera::Rewind},
  });
  return ops;
}

void DoubleLoopCamera::onStart() { camera1 = cameralook::mainCamera(world()); }

void DoubleLoopCamera::onTriggerEnter(sb::GameObject& /*other*/) {
  cameralook::play(camera1, "DoubleLoop");
  invoke("Rewind", kRewindAfter);
  // Checked first, so driving through again does not award an achievement already held.
  if (!FinishTutorial::CheckAchievements(kLoopAchievement))
    FinishTutorial::GetAchievementss(kLoopAchievement);
}

void DoubleLoopCamera::Rewind() { cameralook::play(camera1, "DoubleLoopRewind"); }
