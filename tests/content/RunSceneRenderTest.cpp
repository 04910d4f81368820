/*
 * Draws the run scene with the real renderer and judges the picture by counting pixels in parts of
 * the frame. The layout gives the rectangles of the title and the gas pedal, and the same
 * rectangles are measured before and after the tap that starts the run. Where no GLES context can
 * be made the test is skipped.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "content/HudNames.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "harness/DrawnWorld.h"
#include "platform/app/EngineSystems.h"
#include "platform/render/GlRenderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/CanvasSystem.h"

namespace {

// Colours seen in a part of the frame, in coarse bins so that shading noise does not count.
int distinctColours(const sb::Bitmap& frame, sb::Vec2 from, sb::Vec2 to) {
  std::set<int> bins;
  // Every second pixel each way is enough here; the far edge is cut to the frame's size.
  for (int y = static_cast<int>(from.y); y < to.y && y < frame.height; y += 2)
    for (int x = static_cast<int>(from.x); x < to.x && x < frame.width; x += 2) {
      const sb::Vec4 c = frame.color(x, y);
      // Each channel becomes a step from 0 to 15 and takes its own hexadecimal digit: (1.0, 0.5,
      // 0.0) gives 15 * 256 + 7 * 16 + 0 = 3952.
      bins.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 +
                  static_cast<int>(c.b * 15));
    }
  return static_cast<int>(bins.size());
}

// Gold is strong red and green with little blue. The area is not cut to the frame, so it has to
// lie inside it.
int goldPixels(const sb::Bitmap& frame, const sb::Rect& area) {
  int n = 0;
  for (int y = static_cast<int>(area.min.y); y < area.max().y; ++y)
    for (int x = static_cast<int>(area.min.x); x < area.max().x; ++x) {
      const sb::Vec4 c = frame.color(x, y);
      n += c.r > 0.85f && c.g > 0.7f && c.b < 0.45f;
    }
  return n;
}

// Scene 0 drawn for real on SDL's offscreen driver (ctest sets it) through Mesa's GLES.
TEST(RunSceneRender, TheStartScreenAndTheRunAreDrawnWithTheirHud) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  std::string why;
  sb::GlRenderer* renderer = sbtest::installDrawnEngine(world, 640, 360, why);
  if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
  world.store().setInt(keys::Tutorial, 2);
  content::registerScenes(world);
  world.loadSceneNow(content::kRunScene);
  // Past the scene's fade-in, a quarter of a second.
  for (int i = 0; i < 20; ++i) world.frame(1.0f / 60.0f);

  sb::Bitmap frame = renderer->lastFrame();
  ASSERT_EQ(frame.width, 640);
  EXPECT_GT(distinctColours(frame, {0, 180}, {640, 360}), 12) << "road, car and sky";
  // Measured while the title is in place; the last check looks at this same spot again.
  const sb::Rect title = world.system<sb::CanvasSystem>()->rectOf(*world.find("Title"));
  EXPECT_GT(goldPixels(frame, title), 200) << "the title's letters";
  const sb::Bitmap startScreen = frame;

  world.input().queueTap();
  for (int i = 0; i < 90; ++i) world.frame(1.0f / 60.0f);
  frame = renderer->lastFrame();
  sb::GameObject* pedal = world.find(content::hud::kGasPedal);
  ASSERT_TRUE(pedal) << "the pedals are shown once the run is on";
  const sb::Rect gas = world.system<sb::CanvasSystem>()->rectOf(*pedal);
  // Comparing the spot with itself means the scenery behind the pedal need not have a known number
  // of colours.
  const int gasBefore = distinctColours(startScreen, gas.min, gas.max());
  const int gasAfter = distinctColours(frame, gas.min, gas.max());
  EXPECT_GT(gasAfter, gasBefore) << "the gas pedal is drawn once the run is on";
  EXPECT_LT(goldPixels(frame, title), 50) << "the title panel has moved away";
}

}  // namespace
