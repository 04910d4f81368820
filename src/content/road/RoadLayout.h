#pragma once

#include "platform/core/Math.h"

// Where the endless road lies in scene 0. The spawner's offsets fix where each road template
// begins and ends relative to its pivot (up to one shift shared by every point where a piece
// heads along -z; ours puts the -z runs level with the +x runs), so these numbers and the
// spawner's tables must change together.
namespace road {

inline constexpr float kRoadWidth = 6.0f;
inline constexpr float kSlabThickness = 0.4f;

// The spawner sits where the first straight's entry comes out 10 along x, 4.5 up (the column
// over the origin stays clear for scenery and for tests that drop things there): high
// enough above the player body's 3.5 that the road is clear of it, low enough that a car going
// over the edge drops below it well within a second.
inline constexpr sb::Vec3 kSpawnerPosition{2.9325f, 4.622f, 4.393f};
inline constexpr float kRoadHeight = 4.5f;

// Where the car stands at the start (a point on the road surface; the car rides above it),
// facing +x, on the first straight of the endless road and on the tutorial track's first stretch.
inline constexpr sb::Vec3 kCarStart{13.0f, kRoadHeight, 0.0f};

// Where the spawner places the tutorial track (its TutorialPos).
inline constexpr sb::Vec3 kTutorialPoint{34.42348f, 7.525313f, -7.662048f};

// The shift of every -z point relative to the spawner's offsets (see above).
inline constexpr sb::Vec3 kAlongZShift{-30.732f, 33.860f, 0.5f};

inline constexpr sb::Vec3 kAlongX{1.0f, 0.0f, 0.0f};
inline constexpr sb::Vec3 kAlongMinusZ{0.0f, 0.0f, -1.0f};

// The centre of the road where a piece begins and ends, in the piece's own frame, and the way
// the road heads there. The fork has two ends.
struct Join {
  sb::Vec3 entry;
  sb::Vec3 entryHeading;
  sb::Vec3 exit;
  sb::Vec3 exitHeading;
  sb::Vec3 secondExit{0.0f};
};

enum class Piece {
  HorizontalPlatform,
  VerticalPlatform,
  TurnRightPlatform,
  LRigt,
  TurnRightInvertPlatform,
  LInvertRight,
  Small_Jump,
  DriftZone,
  Double_loop,
  XGames,
  Kilit,
};
inline constexpr int kPieceCount = 11;

Join joinOf(Piece piece);
const char* nameOf(Piece piece);

}  // namespace road
