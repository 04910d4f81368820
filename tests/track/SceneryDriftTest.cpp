#include <gtest/gtest.h>

#include <cmath>

#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "track/SceneryDrift.h"

namespace {

// Wherever the camera goes, the far scenery keeps its depth below it and stays out of the patch
// straight under it, where a tall screen's wide view would see one piece fill the picture.
TEST(SceneryDrift, PiecesKeepClearOfTheGroundUnderTheCamera) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.loadScene(content::kRunScene);
  t.stepFrames(2);
  sb::GameObject* scenery = t.world.find("Scenery");
  ASSERT_NE(scenery, nullptr);
  auto* drift = scenery->getComponent<SceneryDrift>();
  ASSERT_NE(drift, nullptr);
  // An eye of the test's own: the follow camera would go on chasing the car.
  sb::GameObject& camera = t.world.createObject("Eye");
  drift->camera = camera;
  ASSERT_FALSE(drift->pieces.empty());
  // Put one piece's home right under the camera's spots below, then move the camera over it.
  for (const sb::Vec3 eye : {sb::Vec3(0, 40, 0), sb::Vec3(317, 40, -955), sb::Vec3(-20, 60, 641)}) {
    camera.transform().setPosition(eye);
    drift->pieces.front().home = {std::fmod(eye.x, drift->tile), -60.0f,
                                  std::fmod(eye.z, drift->tile)};
    t.stepFrames(1);
    for (const SceneryDrift::Piece& p : drift->pieces) {
      const sb::Vec3 at = p.object->transform().position();
      EXPECT_GE(std::hypot(at.x - eye.x, at.z - eye.z), drift->clearRadius - 1e-3f);
      EXPECT_FLOAT_EQ(at.y, eye.y + p.home.y);
    }
  }
}

}  // namespace
