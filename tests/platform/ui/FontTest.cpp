#include <gtest/gtest.h>

#include "platform/ui/Font.h"

namespace {

float ink(const sb::Bitmap& b) {
  float sum = 0.0f;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) sum += b.color(x, y).a;
  return sum;
}

TEST(Font, TheBoldFaceLaysDownMoreInkThanTheRegularOne) {
  sb::Font font;
  if (!font.available()) GTEST_SKIP() << "no font on this machine";
  const sb::Bitmap regular = font.render("Score: 1234", 48);
  const sb::Bitmap bold = font.render("Score: 1234", 48, true);
  ASSERT_FALSE(regular.empty());
  ASSERT_FALSE(bold.empty());
  EXPECT_GT(ink(bold), ink(regular) * 1.2f);
  EXPECT_GE(bold.width, regular.width);
  EXPECT_EQ(ink(font.render("Score: 1234", 48)), ink(regular)) << "the regular face is kept apart";
}

}  // namespace
