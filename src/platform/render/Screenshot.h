#pragma once

#include <string>

#include "platform/ui/Bitmap.h"

namespace sb {

// Writes the bitmap as an opaque PNG; false when the file cannot be written.
bool writePng(const Bitmap& image, const std::string& path);

}  // namespace sb
