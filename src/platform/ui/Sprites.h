#pragma once

#include <memory>

#include "platform/ui/Sprite.h"

namespace sb {

// White shapes with soft edges, for image widgets to tint: the HUD's pedals and badges are drawn
// in code rather than loaded. Keep the result and share it, as with meshes.
std::shared_ptr<const Sprite> roundedRectSprite(int width, int height, int radius);
std::shared_ptr<const Sprite> circleSprite(int diameter);
// An arrow pointing right inside a square; turn the widget's sprite by choosing another.
std::shared_ptr<const Sprite> arrowSprite(int size, bool pointsLeft = false);

}  // namespace sb
