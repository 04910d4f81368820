#include <gtest/gtest.h>

#include <limits>

#include "content/road/RoadLayout.h"
#include "content/road/RoadPieces.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/render/MeshRenderer.h"

namespace {

float nearest(const sb::Mesh& mesh, const sb::Vec3& p) {
  float best = std::numeric_limits<float>::max();
  for (const sb::Vec3& v : mesh.positions) best = std::min(best, glm::distance(v, p));
  return best;
}

// White lines along both edges of the tutorial course, all the way, just above its surface, and
// drawn by the course the scene lays: the first road a player sees is painted like the rest.
TEST(RoadPaint, TheTutorialCourseHasItsEdgeLinesAllTheWay) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, 0);
  t.loadScene(content::kRunScene);
  t.stepFrames(1);
  const sb::GameObject* course = t.world.find("Tutorial");
  ASSERT_TRUE(course);
  const sb::Mesh* paint = nullptr;
  for (std::size_t i = 0; i < course->childCount(); ++i)
    if (course->child(i).name() == "Decor")
      if (auto* r = course->child(i).getComponent<sb::MeshRenderer>()) paint = r->mesh.get();
  ASSERT_TRUE(paint) << "the course's paint is drawn";

  const road::TutorialShape shape = road::buildTutorial(road::kTutorialPoint);
  const road::Section& section = shape.sections.front();
  for (std::size_t i = 0; i < section.size(); ++i) {
    const road::Station& s = section[i];
    for (float side : {-1.0f, 1.0f}) {
      const sb::Vec3 line = s.center + s.right * side * (s.width * 0.5f - 0.26f);
      EXPECT_LT(nearest(*paint, line), 0.6f) << "station " << i << " side " << side;
    }
  }
  for (const sb::Vec3& v : paint->positions) {
    float height = std::numeric_limits<float>::max();
    for (const road::Station& s : section)
      if (glm::distance(glm::vec2(v.x, v.z), glm::vec2(s.center.x, s.center.z)) < s.width)
        height = std::min(height, std::abs(v.y - s.center.y));
    EXPECT_LT(height, 0.05f) << "paint lies on the road";
  }
}

}  // namespace
