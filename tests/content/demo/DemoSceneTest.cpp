/*
 * Plays the demo scene as a viewer would, with one touch on its button and one tap of the space
 * key, and reads the results from the scene's own objects. The fixture loads the scene and waits
 * for the opening sound to end, so any later sound comes from a press.
 */
#include <gtest/gtest.h>

#include "content/demo/DemoController.h"
#include "content/demo/DemoScene.h"
#include "harness/TestWorld.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/Text.h"

namespace {

struct Viewer : ::testing::Test {
  sbtest::TestWorld t;
  content::demo::DemoController* control = nullptr;
  // The demo scene has to be registered with the world before it can be loaded by its id.
  void SetUp() override {
    content::demo::registerDemoScene(t.world);
    t.loadScene(content::demo::kDemoScene);
    control = t.world.find("Demo")->getComponent<content::demo::DemoController>();
    t.stepSeconds(0.5);  // past the opening chirp
  }
  const std::string& counter() { return t.world.find("Counter")->getComponent<sb::Text>()->text; }
};

TEST_F(Viewer, TheButtonHopsTheCarAndChirpsForATouchAndForTheSpaceKey) {
  const sb::SceneView& view = t.world.system<sb::NullRenderer>()->scene();
  EXPECT_TRUE(view.hasCamera);
  EXPECT_GE(view.items.size(), 20u);
  EXPECT_FALSE(control->speaker->isPlaying());

  t.press(*t.world.find("Button"), 0);
  t.stepFrames(1);
  t.release(*t.world.find("Button"), 0);
  // Six frames are enough for the car to rise above 0.6 while hop and chirp are both still
  // playing.
  t.stepFrames(6);
  EXPECT_EQ(counter(), "Pressed 1 time");
  EXPECT_TRUE(control->car->isPlaying());
  EXPECT_GT(t.world.find("Car")->transform().localPosition().y, 0.6f);
  EXPECT_TRUE(control->speaker->isPlaying());

  t.world.input().queueKey(sb::Key::Space, true);
  t.stepFrames(1);
  t.world.input().queueKey(sb::Key::Space, false);
  t.stepFrames(1);
  EXPECT_EQ(counter(), "Pressed 2 times");
}

}  // namespace
