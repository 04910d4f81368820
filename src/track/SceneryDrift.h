#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Keeps the far scenery (clouds, islands, rocks below the road) round the camera however far
// the road runs: each piece has a home in a square tile and is drawn in whichever copy of that
// tile lies nearest the camera, at a fixed depth below it. Nothing is made or destroyed.
class SceneryDrift : public sb::Component {
 public:
  struct Piece {
    sb::Ref<sb::GameObject> object;
    sb::Vec3 home{0.0f};  // in the tile; y is the height below the camera (negative)
  };
  sb::Ref<sb::GameObject> camera;
  float tile = 320.0f;
  // No piece comes nearer the camera than this across the ground: straight below it, a tall
  // screen's wide view would see a cloud fill its lower half.
  float clearRadius = 70.0f;
  std::vector<Piece> pieces;

 protected:
  void onLateUpdate() override;
};
