#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "autopilot/InputScript.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"

// One run as it was played: the input file of what the player pressed, after a header of
// comment lines (so --input reads it too) that holds everything the run started from:
//   # switchback-replay 1
//   # build 3f2a...          the build that recorded it
//   # seed 1                 and the world's random draws, clock and fixed-step share
//   # car 0, # score 12, # frames 1200 (how long the run lasted), # daily 20261224 (the road
//   of that day, 0 for the endless road), # ads 0 (how adverts ended, sb::AdvertOutcome)
//   # store 0 Paracik        every stored value, value first, then its key
// A build that does not match plays the run differently, so it is refused.
struct Replay {
  static constexpr std::string_view kFirstLine = "# switchback-replay 1";

  std::string build;
  std::uint64_t seed = 1;
  sb::Random::State random{};
  sb::Time clock;
  double accumulator = 0.0;
  int car = 0;
  int score = 0;
  std::int32_t daily = 0;  // the day's date (20261224) when the run was the daily road's
  int adverts = 0;         // how its adverts ended (--ads), as sb::AdvertOutcome's number
  std::uint64_t frames = 0;
  sb::Store::Values store;
  std::vector<InputEvent> events;

  std::string text() const;
  // An empty error on success; otherwise one line saying what is wrong, a build other than
  // this one included.
  static Replay parse(std::string_view text, std::string& error);
  static Replay load(const std::string& path, std::string& error);
};

// "12.500000000 press gas": an event as an input file line, without its newline.
std::string eventLine(const InputEvent& event);
