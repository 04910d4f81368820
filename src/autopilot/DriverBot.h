#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autopilot/InputScript.h"
#include "autopilot/RoadAhead.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

// Drives the run through the pedals as a player would: taps to start, holds the gas, and steers
// along the line of the road pieces laid ahead (their lanes' middles, through loops, over the
// jump's gap, down one branch of the fork), round any mine in its way (a mine throws the car
// clear of the zig-zag), and eases off before tight bends. What it presses is kept as an input
// script, so a bot run can be replayed exactly with --input. It drives normal runs: the tutorial
// run's gated pedals and freezes are not for it.
class NITRO;

class DriverBot : public sb::WorldSystem {
 public:
  // Room for the presses of a run of `seconds` (actionRoom) and the most pads ever seen ahead,
  // taken before the first frame so that driving takes no memory in a frame.
  explicit DriverBot(double seconds = 0.0) {
    actions_.reserve(actionRoom(seconds));
    pads_.reserve(64);
  }
  void beginFrame(sb::World& world) override;
  const std::vector<InputEvent>& actions() const { return actions_; }
  // What the bot made of the road in its last frame, for a benchmark's trace of a fall.
  struct Reading {
    float right = 0.0f;    // the car's place, to the right of the road's line
    float heading = 0.0f;  // sine of the car's heading against the line's (right positive)
    float aim = 0.0f;      // sideways share of the way to the point aimed at (right positive)
    float along = 0.0f;    // the mine or pad being passed: metres ahead,
    float beside = 0.0f;   // to the right of the line,
    float line = 0.0f;     // and the line it is passed on (0 when none)
    bool pad = false;      // whether it is a pad
    float allowed = 0.0f;  // the squared speed the bends ahead allow
    int steer = 0;         // the arrow held: -1 left, +1 right
    bool gas = false;      // and whether the gas is
  };
  const Reading& reading() const { return reading_; }
  std::string script() const;

 private:
  void act(sb::World& world, InputEvent::Kind kind, const std::string& control = {});
  int steerWanted(sb::World& world);
  // The squared speed the bends between `from` and `to` metres ahead allow the car now.
  float speedWanted(sb::World& world, float from, float to) const;
  // Whether another pad lies on the line ahead within a row's gap past `pad`, `along` ahead.
  bool padFollows(sb::World& world, const NITRO& pad, float along) const;
  // Whether the road climbs steeply (a loop) within `sight` metres ahead.
  bool climbAhead(sb::World& world, float sight) const;

  std::vector<InputEvent> actions_;
  Reading reading_;
  bool tapped_ = false;
  bool gas_ = false;
  int steering_ = 0;  // -1 left, 0 none, +1 right
  RoadAhead road_;
  bool onRoad_ = false;
  // The mine being passed and on which side of it (+1 its right): chosen once per mine, or the
  // bot would swing from side to side of a mine that lies on the road's middle.
  sb::Ref<sb::Component> dodging_;
  int dodgeSide_ = 0;
  float dodgeRight_ = 0.0f;  // and where it lies beside the line
  float dodgeSpeed_ = 0.0f;  // squared: the most the mine being passed allows
  float outOfBend_ = 0.0f;   // and just out of a bend
  bool afterBend_ = false;   // and whether it lies just out of a bend
  bool inBend_ = false;      // or in one
  float grip_ = 0.0f;        // sideways pull the bends may ask of this car
  float carHalf_ = 0.0f;     // and half its width, this frame
  // How far climbAhead has read the road of this walk ahead, and whether the last point read
  // climbs: every caller asks of the same points from the car on.
  struct ClimbRead {
    std::uint32_t walk = ~std::uint32_t{0};
    float next = 0.0f;
    bool found = false;
  };
  mutable ClimbRead climb_;
  // speedWanted's pads ahead, kept so that a frame allocates nothing.
  mutable std::vector<float> pads_;
};
