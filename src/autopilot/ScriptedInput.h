#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "autopilot/InputScript.h"
#include "platform/core/WorldSystem.h"

// Plays an input script as a player would: taps are taps, and a press or release of a pedal is
// a finger put on or lifted from that pedal's widget, one finger per pedal. Events are queued at
// the first frame whose unscaled time has reached them and seen by the frame after; a click or a
// key is let go a frame later.
class ScriptedInput : public sb::WorldSystem {
 public:
  explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
  void beginFrame(sb::World& world) override;
  bool finished() const { return next_ >= script_.events.size(); }

 private:
  InputScript script_;
  std::size_t next_ = 0;
  std::vector<std::string> clicking_;  // buttons whose finger lifts next frame
  std::vector<sb::Key> keying_;        // keys let go next frame
};
