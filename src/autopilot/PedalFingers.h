#pragma once

#include <string>
#include <string_view>

#include "platform/core/World.h"

// Puts a finger on, or lifts it from, one of the run's pedals ("gas", "brake", "left", "right"),
// or the tutorial's pedal of that name while it is shown, as a player would: a pointer event at
// the middle of the pedal's widget, one finger per pedal, seen by the next frame. Finger 0 is kept
// for taps, so a tap never lifts a held pedal.
void touchPedal(sb::World& world, const std::string& control, bool down);

// The same for the buttons ("retry", "cars", "achievements"), with a finger of their own.
void touchButton(sb::World& world, const std::string& button, bool down);

// The pedal or button an input file names this widget by (pedal says which it is); null for a
// widget no input file can press.
const char* controlOf(const sb::GameObject& widget, bool& pedal);

// Whether an input file may click a button of this name.
bool knownButton(std::string_view button);
