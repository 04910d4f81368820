#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Keeps the far scenery (clouds, islands, rocks below the road) round the camera however far
// the road runs: each piece has a home in a square tile and is drawn in whichever copy of that
// tile lies nearest the camera, at a fixed depth below it. Nothing is made or destroyed.
//
// The pieces hang under this component's object, which it keeps at the camera's height (x and
// z at 0, unturned, unscaled): a frame moves that one object, and a piece only when its copy of
// the tile changes or it is pushed clear of the camera. A piece hung anywhere else is placed in
// the world frame every frame.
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
