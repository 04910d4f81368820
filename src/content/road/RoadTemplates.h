#pragma once

#include <memory>

#include "content/road/RoadPieces.h"
#include "platform/core/Template.h"

class Spawner;

namespace road {

// The spawner's templates. Each kind of piece builds its meshes once, here; every copy the
// spawner lays shares them (and so shares the physics' collision tree too).
struct RoadKit {
  sb::Template pieces[kPieceCount];
  sb::Template capsule;
  sb::Template tutorial;

  const sb::Template& operator[](Piece p) const { return pieces[static_cast<int>(p)]; }
  // Hands every template to the spawner's fields.
  void fill(Spawner& spawner) const;
};

RoadKit makeRoadKit();
// The kit the run scene lays from, made once and kept for the program's life: every build of
// the scene (the launch's reload, each retry) shares its templates and their meshes.
const RoadKit& roadKit();
// Starts making that kit on a thread of its own, for roadKit to find made (or wait for).
void startBuildingRoadKit();

// The tutorial block's look (0.5 by 1.5 by the road's width).
std::shared_ptr<const sb::Mesh> blockMesh();

// One piece's template from its shape (tests build single pieces with it).
sb::Template pieceTemplate(const PieceShape& shape);

}  // namespace road
