#pragma once

namespace sb {

class World;

// An engine service that takes part in the frame: input, physics, animation, drawing. The world
// calls every system at its stage, in the order the systems were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void beginFrame(World&) {}                      // stage 1, after input is applied
  virtual void physicsStep(World&, float /*step*/) {}     // stage 3, after the step hooks
  virtual void afterUpdate(World&) {}                     // stage 6, after the late hooks
  virtual void beforeSceneLoad(World&) {}                 // stage 7, before objects go
  virtual void sceneBuilding(World&) {}                   // stage 7, the old objects gone
  virtual void render(World&) {}                          // stage 8, before the GUI hooks
  virtual void present(World&) {}                         // stage 8, after the GUI hooks
};

}  // namespace sb
