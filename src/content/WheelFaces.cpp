#include "content/WheelFaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "economy/FortuneWheel.h"
#include "platform/ui/Font.h"

namespace content {
namespace {

constexpr int kSize = 512;
constexpr float kPi = 3.14159265f;

struct Palette {
  sb::Vec4 prizeA, prizeB, bust;
};
// Cooler at the start, hotter as the stakes rise.
const std::array<Palette, 5> kPalettes = {{
    {{0.16f, 0.55f, 0.9f, 1}, {0.1f, 0.75f, 0.75f, 1}, {0.13f, 0.15f, 0.22f, 1}},
    {{0.2f, 0.72f, 0.35f, 1}, {0.55f, 0.8f, 0.2f, 1}, {0.13f, 0.16f, 0.18f, 1}},
    {{0.56f, 0.36f, 0.97f, 1}, {0.85f, 0.35f, 0.85f, 1}, {0.15f, 0.12f, 0.22f, 1}},
    {{1.0f, 0.54f, 0.24f, 1}, {0.95f, 0.32f, 0.3f, 1}, {0.2f, 0.12f, 0.12f, 1}},
    {{1.0f, 0.79f, 0.24f, 1}, {1.0f, 0.3f, 0.3f, 1}, {0.16f, 0.1f, 0.14f, 1}},
}};

// What a sector says on the face: short enough to fit along its radius.
std::string faceLabel(const FortuneWheel::Prize& prize) {
  using Kind = FortuneWheel::Prize::Kind;
  switch (prize.kind) {
    case Kind::Coins:
      return prize.amount >= 10000 ? std::to_string(prize.amount / 1000) + "K"
                                   : std::to_string(prize.amount);
    case Kind::Spins:
      return std::to_string(prize.amount) + (prize.amount == 1 ? " SPIN" : " SPINS");
    case Kind::Car:
      return "CAR";
    case Kind::Bust:
      break;
  }
  return "\u2716";
}

void blend(std::uint8_t* pixel, sb::Vec4 color, float alpha) {
  for (int c = 0; c < 3; ++c)
    pixel[c] = static_cast<std::uint8_t>(
        std::lround(pixel[c] * (1.0f - alpha) + color[c] * 255.0f * alpha));
  pixel[3] = static_cast<std::uint8_t>(std::max<float>(pixel[3], alpha * 255.0f));
}

// Lays `text` along the radius of the sector centred `degrees` clockwise from the top, reading
// from the rim inwards.
void writeAlongRadius(sb::Bitmap& face, const sb::Bitmap& text, float degrees, float fromRadius,
                      sb::Vec4 color) {
  if (text.empty()) return;
  const float centre = kSize * 0.5f;
  const float a = glm::radians(degrees);
  const sb::Vec2 out(std::sin(a), -std::cos(a));  // screen y runs down
  const sb::Vec2 across(-out.y, out.x);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const sb::Vec2 p(x + 0.5f - centre, y + 0.5f - centre);
      const float u = fromRadius - glm::dot(p, out);  // along the text, from the rim inwards
      const float v = text.height * 0.5f - glm::dot(p, across);
      const int tx = static_cast<int>(u), ty = static_cast<int>(v);
      if (u < 0 || v < 0 || tx >= text.width || ty >= text.height) continue;
      const float alpha = text.at(tx, ty)[3] / 255.0f;
      if (alpha > 0.0f) blend(face.at(x, y), color, alpha);
    }
}

// The face of the wheel at `level`: sectors, rim and pegs, and each sector's prize written along
// its radius.
void paintFace(sb::Bitmap& face, int level) {
  static sb::Font font;
  const Palette& colors = kPalettes[std::clamp(level, 1, 5) - 1];
  const float centre = kSize * 0.5f, outer = centre - 2.0f, rim = outer - 16.0f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > outer + 1.0f) continue;
      float clockwise = std::atan2(dx, -dy) * 180.0f / kPi;
      if (clockwise < 0.0f) clockwise += 360.0f;
      const int sector = static_cast<int>(std::floor((clockwise + 15.0f) / 30.0f)) % 12;
      sb::Vec4 color =
          sector % 2 == 0 ? colors.bust : (sector % 4 == 1 ? colors.prizeA : colors.prizeB);
      // Thin light lines between the sectors, the gold rim with its pegs, a soft shade inwards.
      const float edge = std::abs(std::fmod(clockwise + 15.0f, 30.0f) - 15.0f);
      if ((15.0f - edge) * kPi / 180.0f * r < 1.5f) color = {0.95f, 0.95f, 0.97f, 1};
      color *= 0.82f + 0.18f * (r / outer);
      if (r > rim) color = {1.0f, 0.79f, 0.24f, 1};
      const float peg = std::fmod(clockwise + 15.0f, 30.0f);
      if (r > rim + 4.0f && r < outer - 4.0f &&
          std::min(peg, 30.0f - peg) * kPi / 180.0f * r < 4.0f)
        color = {1, 1, 1, 1};
      color.a = std::clamp(outer + 1.0f - r, 0.0f, 1.0f);
      std::uint8_t* pixel = face.at(x, y);
      for (int c = 0; c < 4; ++c)
        pixel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255));
    }
  if (font.available()) {
    // Sector k's prize: A to F sit on sectors 1, 3, ... 11.
    for (int sector = 0; sector < 12; ++sector) {
      const FortuneWheel::Prize prize =
          sector % 2 == 0 ? FortuneWheel::Prize{} : FortuneWheel::PrizeAt(level, sector / 2);
      const bool bust = prize.kind == FortuneWheel::Prize::Kind::Bust;
      const sb::Bitmap text = font.render(faceLabel(prize), bust ? 30 : 34);
      writeAlongRadius(face, text, 30.0f * static_cast<float>(sector), rim - 16.0f,
                       bust ? sb::Vec4(1.0f, 0.36f, 0.32f, 1) : sb::Vec4(1, 1, 1, 1));
    }
  }
}

}  // namespace

std::shared_ptr<const sb::Sprite> wheelFace(int level) {
  static std::array<std::shared_ptr<const sb::Sprite>, 5> faces;
  auto& face = faces[std::clamp(level, 1, 5) - 1];
  if (!face)
    face = std::make_shared<sb::Sprite>(
        kSize, kSize, [level](sb::Bitmap& picture) { paintFace(picture, level); });
  return face;
}

}  // namespace content
