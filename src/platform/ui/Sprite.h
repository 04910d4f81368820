#pragma once

#include <functional>
#include <utility>

#include "platform/ui/Bitmap.h"

namespace sb {

// A picture for image widgets, made in code and shared between the widgets that show it. Its size
// is known when it is made; one made from a recipe paints its pixels when they are first asked
// for, so that building a scene paints nothing a frame has not yet shown (a launch's first frame
// is its veil, which shows no picture at all). Painted on the thread that draws.
class Sprite {
 public:
  using Recipe = std::function<void(Bitmap&)>;

  // Clear, for its maker to paint through pixels() at once.
  Sprite(int width, int height) : pixels_(width, height), width_(width), height_(height) {}
  // Painted by `recipe` into a clear picture of this size when first needed.
  Sprite(int width, int height, Recipe recipe)
      : recipe_(std::move(recipe)), width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool painted() const { return !recipe_; }
  const Bitmap& pixels() const;
  Bitmap& pixels() { return const_cast<Bitmap&>(std::as_const(*this).pixels()); }

 private:
  mutable Recipe recipe_;
  mutable Bitmap pixels_;
  int width_;
  int height_;
};

}  // namespace sb
