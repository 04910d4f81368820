#pragma once

#include <CLI/CLI.hpp>

// Checks of the program's option values, each a CLI11 validator whose message is the one line
// the player reads before the program exits with code 2.
namespace checks {

// A whole number of 1 or more that fits in 64 bits (frame counts).
CLI::Validator positiveCount();
// A whole number from 0 that fits in 64 bits (seeds): no sign, no hex, no wrapping.
CLI::Validator unsigned64();
// A finite time above zero, short enough to count in frames.
CLI::Validator gameSeconds();
// A save file: not empty, and if something is there, a regular file.
CLI::Validator storeFile();
// An input file: a regular file that is there.
CLI::Validator inputFile();

}  // namespace checks
