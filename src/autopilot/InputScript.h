#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"

// A timed list of player actions, one per line, for scripted runs:
//   0.5 tap
//   1.0 press gas
//   3.0 release gas
//   9.0 click retry    (a button: the game-over panel's retry or cars, the start screen's
//                       achievements, the gallery's left, right, buy, select or back, the
//                       pause button and the pause panel's resume, restart, gallery, quit...)
//   9.5 key escape     (a key pressed and let go: escape, or a controller's start or back)
// Times are seconds from the start on the unscaled clock, which a tutorial freeze does not stop;
// `#` starts a comment; blank lines are skipped.
struct InputEvent {
  enum class Kind { Tap, Press, Release, Click, Key };
  double time = 0.0;
  Kind kind = Kind::Tap;
  std::string control;  // a pedal (press, release), a button (click) or a key's name (key)
};

// Room for the actions of a run of `seconds` of game time (0 when the length is not known):
// what the driver bot presses in its busiest minutes (about 11 a second over 25 minutes) with a
// margin, or a quarter of an hour's. Taken before the first frame, so that recording a run takes
// no memory in a frame; a run longer than the room still doubles it.
std::size_t actionRoom(double seconds);

// The key an input file names: "escape", "start" or "back"; false for any other name.
bool keyNamed(std::string_view name, sb::Key& key);

struct InputScript {
  std::vector<InputEvent> events;  // sorted by time, ties in file order
  std::string error;               // "line N: ..." when the text is not a valid script

  explicit operator bool() const { return error.empty(); }
  static InputScript parse(std::string_view text);
  static InputScript load(const std::string& path);
};
