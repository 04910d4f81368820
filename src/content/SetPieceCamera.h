#pragma once

#include "platform/core/World.h"

namespace content {

// The looks the camera set pieces play on scene 0's main camera: an animator on the
// object tagged "MainCamera" with the states "DoubleLoop", "DoubleLoopRewind", "Transaction",
// "TransactionGoNormal", "XGames", "XGamesRewind", "Tokyo" and "Tokyo2". Built after the
// camera, which it finds by its tag; each look is keyed about the camera's rest orientation.
void buildSetPieceCamera(sb::World& world);

}  // namespace content
