/*
 * Feeds short texts to InputScript::parse and checks the two results it can give: timed events in
 * a script that tests true, or a script that tests false with an error naming the offending line.
 * No world is built, so each test stands alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "autopilot/InputScript.h"

namespace {

TEST(InputScript, ReadsTimedActionsInTimeOrder) {
  const InputScript s = InputScript::parse(
      "# a run\n0.5 tap\n\n3.0 release gas\n1.0 press gas   # hold it\n3.0 press left\n"
      "9 click retry\n");
  ASSERT_TRUE(s) << s.error;
  // Seven lines give five events, as the comment line and the blank one yield none. By time they
  // run 0.5 tap, 1.0 press gas, 3.0 release gas, 3.0 press left, 9 click retry.
  ASSERT_EQ(s.events.size(), 5u);
  EXPECT_EQ(s.events[0].kind, InputEvent::Kind::Tap);
  EXPECT_EQ(s.events[1].control, "gas");
  EXPECT_EQ(s.events[2].kind, InputEvent::Kind::Release);
  EXPECT_EQ(s.events[3].control, "left") << "ties keep file order";
  EXPECT_EQ(s.events[4].kind, InputEvent::Kind::Click);
  EXPECT_EQ(s.events[4].control, "retry");
}

TEST(InputScript, EveryButtonOfThePausePanelAndTheStallOfferCanBeClicked) {
  for (const char* button : {"pause", "resume", "restart", "gallery", "quit", "fps", "offer",
                             "facebook", "instagram", "linkedin", "twitter", "youtube"}) {
    const InputScript s = InputScript::parse(std::string("1 click ") + button + "\n");
    ASSERT_TRUE(s) << s.error;
    EXPECT_EQ(s.events[0].control, button);
  }
}

TEST(InputScript, KeysAreNamedEscapeStartOrBack) {
  const InputScript s = InputScript::parse("1 key escape\n2 key start\n3 key back\n");
  ASSERT_TRUE(s) << s.error;
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[1].kind, InputEvent::Kind::Key);
  EXPECT_EQ(s.events[2].control, "back");
  for (const char* bad : {"1 key space\n", "1 key\n", "1 key escape now\n"})
    EXPECT_FALSE(InputScript::parse(bad)) << bad;
}

TEST(InputScript, ABadLineIsReportedWithItsNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.5 tap\nsoon tap\n", "line 2:"}, {"1 press clutch\n", "line 1:"},
      {"0 tap\n1 jump\n", "line 2:"},     {"\n\n-1 tap\n", "line 3:"},
      {"1 press gas now\n", "line 1:"},   {"1 tap gas\n", "line 1:"},
      {"nan tap\n", "line 1:"},           {"2 click gas\n", "line 1:"},
      {"2 press retry\n", "line 1:"},
  };
  for (const auto& [text, where] : cases) {
    const InputScript s = InputScript::parse(text);
    EXPECT_FALSE(s) << text;
    // Searching backwards from position 0 can match only at the start, so the message has to open
    // with the line number.
    EXPECT_EQ(s.error.rfind(where, 0), 0u) << s.error;
    // Holds even where a good "0.5 tap" comes first: one bad line discards the whole script.
    EXPECT_TRUE(s.events.empty());
  }
}

TEST(InputScript, AByteOrderMarkIsSkippedAndABadLineIsEchoedShortAndPrintable) {
  const InputScript marked = InputScript::parse(
      "\xEF\xBB\xBF"
      "0.5 tap\n1 press gas\n");
  ASSERT_TRUE(marked) << marked.error;
  EXPECT_EQ(marked.events.size(), 2u);

  const InputScript junk =
      InputScript::parse("0 tap\n1 jump " + std::string(5000, 'x') + "\x01\x1b[2J\n");
  EXPECT_FALSE(junk);
  EXPECT_EQ(junk.error.rfind("line 2:", 0), 0u) << junk.error;
  EXPECT_LT(junk.error.size(), 160u) << junk.error;
  EXPECT_NE(junk.error.find("1 jump xxx"), std::string::npos) << junk.error;
  EXPECT_NE(junk.error.find("...\""), std::string::npos) << junk.error;
  // Short on purpose: above, the escape sits behind 5000 x's and is lost by cutting alone, while
  // here it falls within the echoed part.
  const InputScript control = InputScript::parse("1 ju\x1bmp\n");
  EXPECT_EQ(control.error.find('\x1b'), std::string::npos) << "no terminal escapes echoed";
}

}  // namespace
