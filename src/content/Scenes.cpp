/*
 * Ties each scene number to the function that builds it.
 */
#include "content/Scenes.h"

namespace content {

void registerScenes(sb::World& world) {
  world.registerScene(kRunScene, buildRunScene);
  world.registerScene(kGalleryScene, buildGalleryScene);
}

}  // namespace content
