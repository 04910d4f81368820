/*
 * Finds the world's StartAt, null if it has none, and maps a piece's name to its enum value. Names
 * match exactly, case included; others give nullopt.
 */
#include "track/StartAt.h"

#include "platform/core/World.h"

StartAt* StartAt::of(sb::World& world) { return world.system<StartAt>(); }

std::optional<StartAt::Piece> StartAt::parse(std::string_view name) {
  if (name == "jump") return Piece::SmallJump;
  if (name == "loop") return Piece::DoubleLoop;
  if (name == "xgames") return Piece::XGames;
  if (name == "drift") return Piece::DriftZone;
  if (name == "fork") return Piece::Fork;
  return std::nullopt;
}
