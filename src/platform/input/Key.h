#pragma once

#include <cstdint>

namespace sb {

// The keys and controller buttons the game can bind. Controllers map onto the same names as the
// keyboard where a player would expect them to (the d-pad is the arrows, A is space).
enum class Key : std::uint8_t {
  // The eight that drive "Horizontal" and "Vertical" come first (Input relies on it).
  Left,
  Right,
  Up,
  Down,
  A,
  D,
  W,
  S,
  Space,
  Escape,
  Enter,
  F1,
  ControllerA,
  ControllerB,
  ControllerX,
  ControllerY,
  ControllerStart,
  ControllerBack,
  ControllerLeftTrigger,
  ControllerRightTrigger,
  Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

}  // namespace sb
