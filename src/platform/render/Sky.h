#pragma once

#include "platform/core/Math.h"

namespace sb {

// The sky behind everything: a gradient from the fog's colour at the horizon to the background
// colour overhead, the sun (or by night the moon) where the scene's light comes from, and stars
// once the sky is dark. Below the horizon it is the fog's colour, so distant things melt into it.
class Sky {
 public:
  static constexpr int kPrograms = 2;  // the sky with stars, and without them for the day

  Sky();
  ~Sky();
  Sky(const Sky&) = delete;
  Sky& operator=(const Sky&) = delete;

  struct Look {
    Vec3 zenith{0.0f};
    Vec3 horizon{0.0f};
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Vec3 lightColor{0.0f};
    bool starryCode = false;  // drawn by the stars' program even where none show
  };
  // Fills what no mesh has covered (it lies on the far plane, depth-tested); writes no depth.
  void draw(const Mat4& inverseViewProjection, const Look& look);

 private:
  unsigned program_ = 0;
  unsigned starryProgram_ = 0;
  unsigned vao_ = 0;
};

}  // namespace sb
