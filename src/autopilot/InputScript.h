#pragma once

#include <string>
#include <string_view>
#include <vector>

// A timed list of player actions, one per line, for scripted runs:
//   0.5 tap
//   1.0 press gas
//   3.0 release gas
//   9.0 click retry    (a button: the game-over panel's retry or cars, the start screen's
//                       achievements, the gallery's left, right, buy, select or back)
// Times are seconds from the start on the unscaled clock, which a tutorial freeze does not stop;
// `#` starts a comment; blank lines are skipped.
struct InputEvent {
  enum class Kind { Tap, Press, Release, Click };
  double time = 0.0;
  Kind kind = Kind::Tap;
  std::string control;  // a pedal (press, release) or a button (click)
};

struct InputScript {
  std::vector<InputEvent> events;  // sorted by time, ties in file order
  std::string error;               // "line N: ..." when the text is not a valid script

  explicit operator bool() const { return error.empty(); }
  static InputScript parse(std::string_view text);
  static InputScript load(const std::string& path);
};
