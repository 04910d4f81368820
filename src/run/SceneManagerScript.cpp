/*
 * Each button handler asks the world to load one fixed scene.
 */
#include "run/SceneManagerScript.h"

#include "content/Scenes.h"
#include "platform/core/World.h"

void SceneManagerScript::GoToGallery() { world().loadScene(content::kGalleryScene); }

void SceneManagerScript::GoToEndlessMode() { world().loadScene(content::kRunScene); }
