#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autopilot/Replay.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"

namespace sb {
class GameObject;
}

// Where the runs of the save at `storePath` (empty: the user's data folder's) are kept: beside
// it, under its name without the extension.
std::string replayStem(const std::string& storePath);

// Writes down every run as a replay: from the moment the run scene is built, with all the run
// starts from, to the moment it is left or the game closes. What it writes is what the player
// pressed as the controls heard it (pedals, buttons, taps, the pause keys), each at the time a
// script must queue it for the control to hear it on the same frame. A run that ended is kept as
// the last run, and as the best run when it scored more than the one kept before.
class RunRecorder : public sb::WorldSystem {
 public:
  // The files are `stem` + "-last.replay" and "-best.replay"; an empty stem keeps none.
  // `adverts` is how the game's adverts end (sb::AdvertOutcome), which a replay must repeat.
  // `seconds` is how long the game runs when that is known (actionRoom).
  RunRecorder(sb::World& world, std::string stem, int adverts = 0, double seconds = 0.0);

  void sceneBuilding(sb::World& world) override;
  void beginFrame(sb::World& world) override;
  // The game closes: the run going on ends here.
  void finish();

  // The last run that ended; null before any did.
  const Replay* lastRun() const { return last_ ? &*last_ : nullptr; }
  // The run scene just built plays a demonstration or a replay, not the player: nothing of it
  // is recorded. The next one built is the player's again.
  void discard() { recording_ = false; }

  std::string lastPath() const { return stem_.empty() ? "" : stem_ + "-last.replay"; }
  std::string bestPath() const { return stem_.empty() ? "" : stem_ + "-best.replay"; }

 private:
  void heard(const sb::GameObject& control, const sb::PointerEvent& event, bool down, bool inside);
  void add(double time, InputEvent::Kind kind, std::string_view control = {});
  void keep();

  std::string stem_;
  int adverts_;
  bool recording_ = false;
  bool started_ = false;  // the run got under way, so it is worth keeping
  Replay run_;
  std::optional<Replay> last_;
  // Unscaled times of the last two frames: an event heard on frame j is queued by a script on
  // frame j-1, a click (let go a frame after its press) on frame j-2.
  double previous_ = 0.0, beforePrevious_ = 0.0;
  // What each pointer down holds: a pedal or a button pressed. Kept storage, so that a press
  // takes no memory in a frame.
  struct Held {
    int pointer;
    const char* control;
    bool pedal;
  };
  std::vector<Held> held_;
};
