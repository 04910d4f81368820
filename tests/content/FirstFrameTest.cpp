#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "content/Scenes.h"
#include "content/Style.h"
#include "economy/PersistentKeys.h"
#include "harness/DrawnWorld.h"
#include "platform/app/EngineSystems.h"
#include "platform/render/GlRenderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Image.h"

namespace {

std::uint8_t byte(float c) { return static_cast<std::uint8_t>(std::lround(c * 255.0f)); }

// Whether the text library is in the process yet (it is loaded when the first text is drawn).
bool textLibraryLoaded() {
  void* handle = dlopen("libSDL2_ttf-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// How many of the world's image widgets have a sprite, and how many of those are painted.
std::pair<int, int> paintedSprites(sb::World& world) {
  int sprites = 0, painted = 0;
  world.forEachComponent([&](sb::Component& c) {
    if (auto* image = dynamic_cast<sb::Image*>(&c); image && image->sprite) {
      ++sprites;
      painted += image->sprite->painted();
    }
  });
  return {sprites, painted};
}

// A launch draws the run scene for real on SDL's offscreen driver (ctest sets it): its first
// frame is the scene's veil and nothing else, and everything the world needs is made before the
// frame the veil starts to lift in.
TEST(FirstFrame, IsTheVeilAndTheNextFrameHasOnlyItsDrawingToDo) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  std::string why;
  sb::GlRenderer* renderer = sbtest::installDrawnEngine(world, 640, 360, why);
  if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
  world.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  content::registerScenes(world);
  world.loadSceneNow(content::kRunScene);

  world.frame(1.0f / 60.0f);
  const sb::FrameStats first = renderer->stats();
  EXPECT_EQ(first.programs, 0) << "no shader program is needed under the veil";
  EXPECT_EQ(first.meshesDrawn, 0);
  EXPECT_EQ(first.uploads, 0);
  const sb::Bitmap frame = renderer->lastFrame();
  ASSERT_EQ(frame.width, 640);
  const std::uint8_t veil[4] = {byte(content::style::kPanel.r), byte(content::style::kPanel.g),
                                byte(content::style::kPanel.b), 255};
  int other = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) other += !std::equal(veil, veil + 4, frame.at(x, y));
  EXPECT_EQ(other, 0) << "every pixel is the veil's colour";
  // Sprites are shared by the scenes a process builds, and ctest runs each test in a process of
  // its own: none has been painted yet.
  const auto [sprites, painted] = paintedSprites(world);
  EXPECT_GT(sprites, 20);
  EXPECT_EQ(painted, 0) << "neither the scene's build nor its veil paints a picture";
  EXPECT_FALSE(textLibraryLoaded()) << "nor does either load the text library";

  // The preparation takes a share of each gap between frames, and the veil holds till it is done.
  int veiledFrames = 0;
  for (renderer->prepareAhead(world); renderer->preparing() && veiledFrames < 200;
       renderer->prepareAhead(world)) {
    world.frame(1.0f / 60.0f);
    ++veiledFrames;
    EXPECT_EQ(renderer->stats().meshesDrawn, 0) << "veiled in frame " << veiledFrames + 1;
  }
  EXPECT_FALSE(renderer->preparing());
  if (veiledFrames > 0) {
    // What the rehearsals drew between the frames never shows.
    const sb::Bitmap last = renderer->lastFrame();
    int stray = 0;
    for (int y = 0; y < last.height; ++y)
      for (int x = 0; x < last.width; ++x) stray += !std::equal(veil, veil + 4, last.at(x, y));
    EXPECT_EQ(stray, 0) << "the last veiled frame is the veil's colour all over";
  }
  EXPECT_GT(paintedSprites(world).second, 20) << "painted before the frame the veil lifts in";
  EXPECT_TRUE(textLibraryLoaded()) << "and the texts made";
  world.frame(1.0f / 60.0f);
  const sb::FrameStats second = renderer->stats();
  EXPECT_GT(second.meshesDrawn, 10) << "the road and the car show through the lifting veil";
  EXPECT_EQ(second.programs, 0) << "made before the frame was due";
  EXPECT_EQ(second.uploads, 0);
}

}  // namespace
