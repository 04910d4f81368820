#pragma once

#include "platform/core/Component.h"

// The main camera's dolly: a child object whose pose the set pieces' looks animate. Once the
// follow camera has put the camera at its offset from the car, the camera is shifted by the
// dolly's local position (read in world axes) and turned to the dolly's local rotation (read as
// the camera's own). So a look can swing the camera round the car while it still rides with the
// car; at rest the dolly holds no shift and the camera's rest orientation. A frozen follow camera
// (the run is over) is left where it stopped.
class CameraDolly : public sb::Component {
 public:
  sb::Ref<sb::GameObject> dolly;

 protected:
  void onLateUpdate() override;
};
