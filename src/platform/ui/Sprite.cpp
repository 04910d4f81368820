#include "platform/ui/Sprite.h"

namespace sb {

const Bitmap& Sprite::pixels() const {
  if (recipe_) {
    pixels_ = Bitmap(width_, height_);
    // Let go of the recipe first: what it holds is of no more use once it has painted.
    const Recipe paint = std::move(recipe_);
    recipe_ = nullptr;
    paint(pixels_);
  }
  return pixels_;
}

}  // namespace sb
