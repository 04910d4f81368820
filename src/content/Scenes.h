#pragma once

#include "platform/core/World.h"

namespace content {

inline constexpr int kRunScene = 0;
inline constexpr int kGalleryScene = 1;

// Registers the builders of both scenes with the world.
void registerScenes(sb::World& world);

void buildRunScene(sb::World& world);
void buildGalleryScene(sb::World& world);

}  // namespace content
