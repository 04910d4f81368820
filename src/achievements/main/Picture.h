#pragma once

#include <string>

#include "platform/core/Math.h"

namespace Laurelite::Main {

// A record's picture: a shape the interface draws in code ("padlock", "coins", "spin", ...),
// its tint and an optional caption such as a prize amount. Records name pictures instead of
// shipping image files.
struct Picture {
  std::string shape;
  sb::Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string label;

  friend bool operator==(const Picture&, const Picture&) = default;
};

}  // namespace Laurelite::Main
