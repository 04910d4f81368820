#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

// An RGBA image, 8 bits a channel, rows from the top. Sprites, rendered text and screenshots.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  bool empty() const { return width == 0 || height == 0; }
  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  Vec4 color(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
};

}  // namespace sb
