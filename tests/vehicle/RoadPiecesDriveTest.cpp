// Car 0 driven at full gas over every road template, from just past its entry: it must reach the
// end of the road it started on, over the double loop too.

#include <gtest/gtest.h>

#include "content/cars/Cars.h"
#include "content/road/RoadPieces.h"
#include "content/road/RoadTemplates.h"
#include "harness/TestWorld.h"
#include "vehicle/SimpleCarController.h"

namespace {

class DrivingEveryPiece : public testing::TestWithParam<int> {};

TEST_P(DrivingEveryPiece, CarZeroReachesTheEndAtFullGas) {
  static const road::RoadKit kit = road::makeRoadKit();
  const auto piece = static_cast<road::Piece>(GetParam());
  const road::PieceShape shape = road::buildPiece(piece);
  const road::Section& path = shape.sections.front();
  ASSERT_GE(path.size(), 2u);

  sbtest::TestWorld t;
  t.world.instantiate(kit[piece], {0, 0, 0}, sb::kIdentity);
  const sb::Vec3 heading = glm::normalize(path[1].center - path[0].center);
  auto& car = t.world.instantiate(content::carTemplate(0),
                                  path[0].center + path[0].up * 0.85f + heading * 2.2f,
                                  glm::quatLookAt(-heading, path[0].up));
  auto& controller = *car.getComponent<SimpleCarController>();
  t.stepSeconds(0.5);
  controller.Accelerate();
  controller.Acclerate = true;

  // The driver aims at the centre line a few units ahead, in the car's own frame (so the same
  // steering works upside down in a loop).
  std::size_t at = 0;
  float closest = 1e9f;
  for (int f = 0; f < 12 * 60 && closest > 3.0f; ++f) {
    const sb::Vec3 p = car.transform().position();
    while (at + 1 < path.size() &&
           glm::distance(path[at + 1].center, p) < glm::distance(path[at].center, p) + 0.01f)
      ++at;
    std::size_t ahead = at;
    while (ahead + 1 < path.size() && glm::distance(path[ahead].center, p) < 4.0f) ++ahead;
    const sb::Vec3 local = glm::inverse(car.transform().rotation()) * (path[ahead].center - p);
    controller.m_horizontalInput =
        std::clamp(2.5f * local.x / std::max(1.0f, glm::length(local)), -1.0f, 1.0f);
    t.stepFrames(1);
    // Only counts while the car is still on the road, not falling past its end.
    if (glm::distance(p, path[at].center) < 3.0f)
      closest = std::min(closest, glm::distance(p, path.back().center));
  }
  EXPECT_LT(closest, 3.0f) << road::nameOf(piece) << " stopped at station " << at << " of "
                           << path.size();
}

INSTANTIATE_TEST_SUITE_P(Templates, DrivingEveryPiece, testing::Range(0, road::kPieceCount));

}  // namespace
