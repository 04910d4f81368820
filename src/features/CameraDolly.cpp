#include "features/CameraDolly.h"

#include "run/CameraFollow.h"

void CameraDolly::onLateUpdate() {
  // Runs after the follow camera's own after-update hook (it was created first), so the shift
  // lands on this frame's follow position and never piles up. The dolly's pose is the one the
  // animation left last frame: position and rotation stay in step with each other.
  const auto* follow = gameObject().getComponent<CameraFollow>();
  if (!dolly || !follow || follow->gameOver || !follow->ball) return;
  const sb::Transform& pose = dolly->transform();
  transform().setPositionAndRotation(transform().position() + pose.localPosition(),
                                     pose.localRotation());
}
