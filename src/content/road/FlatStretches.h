#pragma once

#include "content/road/RoadPieces.h"

namespace road {

// Finds the straight, level stretches of a piece's sections (one width, no bank, no turn or
// change of slope), puts a box the slab's depth under each, and leaves the rest of the surface
// as the piece's curved mesh (null when every part is flat). A car meets one box there instead
// of the many triangles the stretch is drawn with, and the box's top is the same surface.
void splitFlatStretches(PieceShape& shape);

}  // namespace road
