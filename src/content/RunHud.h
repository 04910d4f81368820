#pragma once

#include "platform/core/World.h"

class GameScript;
class CarSelect;
class UIScript;
class WheelColliderController;

namespace content {

// The run scene's canvas: start screen, in-run score line and level label, the four pedals in
// the lower corners, and the game-over panel with its count-up, reset, shop and advert offer.
// Fills the HUD component's and the run controller's references; the pedals drive `cars` and
// the brake pedal also `wheels`.
UIScript& buildRunHud(sb::World& world, GameScript& run, CarSelect& cars,
                      WheelColliderController& wheels);

}  // namespace content
