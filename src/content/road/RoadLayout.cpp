/*
 * Holds the fixed entry and exit of each road piece, plus its name as text. The piece builders
 * derive lengths, turn radii and slopes from these points, so changing a number reshapes the mesh
 * and its volumes as well as moving the seam.
 */
#include "content/road/RoadLayout.h"

namespace road {

namespace {
// Wraps only points where the road heads along -z; +x points stay bare. The right turn's exit, for
// example, becomes (5.640, 0.001, -4.947).
constexpr sb::Vec3 z(float x, float y, float zz) { return sb::Vec3(x, y, zz) + kAlongZShift; }
}  // namespace

Join joinOf(Piece piece) {
  // Solved from the spawner's offsets; every join between two pieces meets within 2.3 mm.
  switch (piece) {
    case Piece::HorizontalPlatform:
      return {{-1.475f, 0.589f, -2.502f}, kAlongX, {6.524f, 0.589f, -2.502f}, kAlongX};
    case Piece::VerticalPlatform:
      return {z(0.0f, 0.0f, 0.0f), kAlongMinusZ, z(0.002f, 0.001f, -8.0f), kAlongMinusZ};
    case Piece::TurnRightPlatform:
      return {{1.975f, -0.124f, -0.612f}, kAlongX, z(36.372f, -33.859f, -5.447f), kAlongMinusZ};
    case Piece::LRigt:
      return {{-6.709f, -0.178f, 12.493f}, kAlongX, z(35.020f, -33.909f, 1.086f), kAlongMinusZ};
    case Piece::TurnRightInvertPlatform:
      return {z(34.134f, -33.860f, -0.569f), kAlongMinusZ, {7.067f, -0.122f, -4.393f}, kAlongX};
    case Piece::LInvertRight:
      // Meets the right turn's end and the straight laid after it (its other way on, into an
      // L, misses by a metre, which is why the spawner never draws it).
      return {
          z(35.4892f, -33.909f, -7.1026f), kAlongMinusZ, {15.759f, -0.1737f, -17.4976f}, kAlongX};
    case Piece::Small_Jump:
      return {z(31.882f, -31.218f, 33.721f), kAlongMinusZ, z(32.326f, -31.217f, -14.401f),
              kAlongMinusZ};
    case Piece::DriftZone:
      return {z(35.271f, -34.477f, 58.367f), kAlongMinusZ, z(35.269f, -34.478f, -4.425f),
              kAlongMinusZ};
    // The exit lies 6.923 to the side of the entry, while the two loops shift 10, so doubleLoop
    // eases back across afterwards.
    case Piece::Double_loop:
      return {z(42.408f, -33.912f, 17.018f), kAlongMinusZ, z(35.485f, -33.904f, -15.107f),
              kAlongMinusZ};
    // Once shifted, the exit is 4.331 behind the entry along +x, hence a swing past 90 degrees and
    // back.
    case Piece::XGames:
      return {{-7.382f, -0.754f, -2.483f}, kAlongX, z(19.019f, -34.498f, -30.897f), kAlongMinusZ};
    // The fork alone fills secondExit; fork() tells left from right by each exit's z against the
    // entry's.
    case Piece::Kilit:
      return {{-13.9101f, -0.1253f, -2.4907f},
              kAlongX,
              {26.078f, -0.1262f, 6.842f},
              kAlongX,
              {26.078f, -0.1262f, -11.8346f}};
  }
  // Reached only by a value outside the enum; its headings are zero, so no course can be built
  // from it.
  return {};
}

const char* nameOf(Piece piece) {
  switch (piece) {
    case Piece::HorizontalPlatform:
      return "HorizontalPlatform";
    case Piece::VerticalPlatform:
      return "VerticalPlatform";
    case Piece::TurnRightPlatform:
      return "TurnRightPlatform";
    case Piece::LRigt:
      return "LRigt";
    case Piece::TurnRightInvertPlatform:
      return "TurnRightInvertPlatform";
    case Piece::LInvertRight:
      return "LInvertRight";
    case Piece::Small_Jump:
      return "Small_Jump";
    case Piece::DriftZone:
      return "DriftZone";
    case Piece::Double_loop:
      return "Double_loop";
    case Piece::XGames:
      return "XGames";
    case Piece::Kilit:
      return "Kilit";
  }
  // Empty rather than null, so the result is still a valid C string.
  return "";
}

}  // namespace road
