#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace sb {

bool writePng(const Bitmap& image, const std::string& path) {
  if (image.empty()) return false;
  // The back buffer's alpha is whatever blending left there; a screenshot is what the player saw.
  Bitmap opaque = image;
  for (std::size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
  return stbi_write_png(path.c_str(), opaque.width, opaque.height, 4, opaque.rgba.data(),
                        opaque.width * 4) != 0;
}

}  // namespace sb
