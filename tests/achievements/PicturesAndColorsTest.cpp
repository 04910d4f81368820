/*
 * Checks the two helpers that turn achievement records into something drawable: the parser for hex
 * colour strings and the maker of picture sprites. Sprites are white with the shape in alpha, and
 * asking twice for the same picture gives the same sprite.
 */
#include <gtest/gtest.h>

#include "achievements/HtmlColor.h"
#include "achievements/PictureSprites.h"
#include "achievements/main/Achievement.h"
#include "platform/assets/Assets.h"

namespace {

TEST(HtmlColor, ReadsSixOrEightHexDigitsAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    sb::Vec4 color;
  };
  // Each pair of digits becomes a channel over 255: E8 is 232, 38 is 56, and a fourth pair such as
  // 80 gives alpha 128 / 255. With six digits alpha is 1.
  const Case cases[] = {
      {"#E83838", true, {232 / 255.0f, 56 / 255.0f, 56 / 255.0f, 1.0f}},
      {"#1cc046", true, {28 / 255.0f, 192 / 255.0f, 70 / 255.0f, 1.0f}},
      {"#00FFFA80", true, {0.0f, 1.0f, 250 / 255.0f, 128 / 255.0f}},
      {"E83838", false, {}},
      {"#E8383", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    const auto color = parseHtmlColor(c.text);
    // An assertion rather than an expectation, because the loop below dereferences the optional.
    ASSERT_EQ(color.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*color)[i], c.color[i], 1e-6f) << c.text;
  }
}

TEST(PictureSprites, EveryPictureTheRecordsNameIsDrawnOnceAndShared) {
  sb::Assets assets;
  for (const auto& record : assets.loadAll<Laurelite::Main::Achievement>("Achievements"))
    for (const auto* picture :
         {&record->GetLockedIcon(), &record->GetUnlockedIcon(), &record->GetPrize()}) {
      EXPECT_TRUE(knownShape(picture->shape)) << record->GetID() << " " << picture->shape;
      auto sprite = spriteOf(*picture);
      ASSERT_TRUE(sprite);
      EXPECT_EQ(sprite->width(), 64);
      EXPECT_EQ(sprite, spriteOf(*picture));
    }
  // White with the shape in alpha, so the widget's colour tints it.
  auto star = spriteOf({"star", {}, ""});
  // In a 64 pixel sprite (32, 32) lies in the middle, inside the star, while the corner lies
  // outside it and must be fully transparent.
  const sb::Vec4 middle = star->pixels().color(32, 32);
  EXPECT_EQ(middle, sb::Vec4(1.0f));
  EXPECT_EQ(star->pixels().color(0, 0).a, 0.0f);
}

}  // namespace
