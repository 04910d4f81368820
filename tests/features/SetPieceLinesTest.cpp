// Every set piece driven along its line by each kind of car, under real physics in scene 0: the
// car comes out of the far end still running.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "features/CourseRig.h"

namespace {

using coursetest::CourseRig;
using coursetest::Leg;
using road::Piece;

struct PieceRun {
  const char* name;
  std::vector<Leg> legs;
  int car;
  float offset;  // to the right of the road's middle, held straight on up to the piece
};

std::vector<Leg> around(Piece lead, Piece piece, Piece follow) {
  return {{lead}, {lead}, {lead}, {piece}, {follow}, {follow}, {follow}};
}

std::vector<PieceRun> cases() {
  std::vector<PieceRun> out;
  const struct {
    const char* name;
    std::vector<Leg> legs;
  } pieces[] = {
      {"DoubleLoop", around(Piece::VerticalPlatform, Piece::Double_loop, Piece::VerticalPlatform)},
      {"SmallJump", around(Piece::VerticalPlatform, Piece::Small_Jump, Piece::VerticalPlatform)},
      {"Themed", around(Piece::HorizontalPlatform, Piece::XGames, Piece::VerticalPlatform)},
      {"DriftZone", around(Piece::VerticalPlatform, Piece::DriftZone, Piece::VerticalPlatform)},
  };
  for (const auto& p : pieces)
    for (int car : {0, 7, 13, 20})
      for (float offset : {0.0f, -1.2f, 1.2f}) out.push_back({p.name, p.legs, car, offset});
  return out;
}

class SetPieceLine : public ::testing::TestWithParam<PieceRun> {};

TEST_P(SetPieceLine, ACarOnThePiecesLineComesOutOfItsFarEnd) {
  CourseRig r(GetParam().legs, GetParam().car);
  ASSERT_EQ(CarSelect::instance->selected_car, GetParam().car);
  // A player who comes down the lead-in off the middle and only then takes the piece's line.
  const sb::Vec3 heading = glm::normalize(r.line[1] - r.line[0]);
  const sb::Vec3 right(heading.z, 0.0f, -heading.x);
  r.car->transform().setPosition(r.car->transform().position() + right * GetParam().offset);
  // The three straights of the lead-in are 8 long each.
  while (glm::dot(r.car->transform().position() - r.line[0], heading) < 3 * 8.0f - 1.0f &&
         r.running()) {
    r.controller->m_horizontalInput = 0.0f;
    r.t.stepFrames(1);
  }
  const bool through = r.driveUntil(
      [&] { return !r.running() || glm::distance(r.car->transform().position(), r.end) < 6.0f; },
      40.0);
  EXPECT_TRUE(through) << "stuck at " << r.car->transform().position().x << " "
                       << r.car->transform().position().y << " " << r.car->transform().position().z;
  EXPECT_TRUE(r.running()) << "fell at " << r.car->transform().position().x << " "
                           << r.car->transform().position().y << " "
                           << r.car->transform().position().z << " line station " << r.passed
                           << " of " << r.line.size();
}

INSTANTIATE_TEST_SUITE_P(Pieces, SetPieceLine, ::testing::ValuesIn(cases()), [](const auto& c) {
  const int cm = static_cast<int>(std::lround(c.param.offset * 10.0f));
  return std::string(c.param.name) + "Car" + std::to_string(c.param.car) +
         (cm < 0   ? "Left"
          : cm > 0 ? "Right"
                   : "Middle") +
         std::to_string(std::abs(cm));
});

}  // namespace
