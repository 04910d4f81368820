#pragma once

#include <optional>
#include <string_view>

#include "platform/core/WorldSystem.h"

namespace sb {
class World;
}

// A developer's shortcut to a set piece: the endless road lays it straight after its opening
// stretch, so it can be looked at (a screenshot, a camera, a prop) without driving to the level
// that draws it. Present in a world only when asked for on the command line.
class StartAt : public sb::WorldSystem {
 public:
  enum class Piece { SmallJump, DoubleLoop, XGames, DriftZone, Fork };

  explicit StartAt(Piece first) : piece(first) {}
  Piece piece;

  static StartAt* of(sb::World& world);
  // "jump", "loop", "xgames", "drift" or "fork".
  static std::optional<Piece> parse(std::string_view name);
};
