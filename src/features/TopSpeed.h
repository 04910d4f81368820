#pragma once

// The car's squared-speed cap as the pickups move it. A nitro or a mine lifts the cap so far that
// the car controller never damps the boost or the throw, and puts it back a little later; each
// restore sets the normal cap whatever else was picked up meanwhile, so the earliest pending
// restore ends every lift.
namespace topspeed {
inline constexpr float kLifted = 9999999.0f;
inline constexpr float kNormal = 100.0f;
inline constexpr float kRestoreDelay = 2.0f;
}  // namespace topspeed
