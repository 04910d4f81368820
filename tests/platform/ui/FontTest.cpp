/*
 * Renders short strings and compares them by the amount of ink, so no test depends on which font
 * the machine has. Without a font the tests are skipped. The second test follows the count of
 * opened faces to tell a reused face from a new one.
 */
#include <gtest/gtest.h>

#include "platform/ui/Font.h"

namespace {

// Sums alpha, so half-covered edge pixels count in part and an empty bitmap gives 0.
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

// The renderer and the wheel's faces each keep a Font: a face either has opened is not opened
// again by the other.
TEST(Font, EveryFontSharesTheFacesOpenedOnce) {
  sb::Font first;
  if (!first.available()) GTEST_SKIP() << "no font on this machine";
  ASSERT_FALSE(first.render("Spin", 37).empty());
  // Only the growth from here is checked, as earlier tests may have opened faces too.
  const std::size_t opened = sb::Font::facesOpened();
  {
    sb::Font second;
    ASSERT_TRUE(second.available());
    EXPECT_EQ(ink(second.render("Spin", 37)), ink(first.render("Spin", 37)));
    EXPECT_EQ(sb::Font::facesOpened(), opened) << "the same face, not opened again";
    second.render("Spin", 37, true);
    second.render("Spin", 38);
    EXPECT_EQ(sb::Font::facesOpened(), opened + 2) << "another style and another size are faces";
  }
  EXPECT_FALSE(first.render("Spin", 38).empty()) << "faces outlive the Font that opened them";
  EXPECT_EQ(sb::Font::facesOpened(), opened + 2);
}

}  // namespace
