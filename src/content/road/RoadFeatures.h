#pragma once

#include <functional>

#include "content/road/RoadPieces.h"
#include "platform/core/World.h"

// The effect zones and camera set pieces of Parts 4.1 and 4.2, as the road's scene data: which
// piece carries which, where their volumes stand and what the player sees of them.
//
//   nitro pad, mine            the optional items of the straights and turns
//   long drift and its end     the drift zone's optional drift mark, its end line a child of it
//   long turns                 over the arc of every turn piece
//   Double_loop                the loop's camera at the way in; a boom over the entrance that
//                              flies up out of the way (GoUpEffect)
//   Small_Jump                 the jump's camera at the way in; an arch that drops in over the
//                              landing as the car runs up to the kicker (GoDownEffect)
//   XGames                     the section's camera at its gate, a slow-down strip before the
//                              hairpin, a pennant under the gate blown back by the car
//                              (BlueEffect), a spinning X over the gate (CameraRotator)
//   DriftZone                  a torii at each end: Tokyo's look on the way in, Tokyo2's at the
//                              way out
namespace road {

// The effect of an optional item, added to the item's object once its look and volume are on.
void addItemEffect(sb::World& world, sb::GameObject& item, const ItemSpot& spot);

// What a piece carries besides its items, built once per template and run on every copy. Added
// after the items, so the spawner's optional children keep their indices 0, 1 and 2.
using FeatureBuilder = std::function<void(sb::World&, sb::GameObject& root)>;
FeatureBuilder featuresOf(const PieceShape& shape);

}  // namespace road
