/*
 * Checks small on-screen extras: the frame-rate overlay, a rising object that vanishes, the badge
 * with the stored spins and the links on the pause panel. The overlay's text, rectangle and style
 * are first tested as plain functions of their inputs, then through whole scenes. Those tests
 * write their keys to the store before loading a scene, step frames, and read the outcome from the
 * canvas's draw list or from the scene's objects. The link test puts its own launcher into
 * AppServices and compares what it was asked to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HudNames.h"
#include "content/WheelNames.h"
#include "economy/PersistentKeys.h"
#include "extras/FadeOut.h"
#include "extras/FrameRate.h"
#include "harness/TestWorld.h"
#include "platform/app/AppServices.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Text.h"
#include "run/PauseRig.h"

namespace {

TEST(FrameRate, TheTextRoundsHalvesAwayAndShowsNothingBeforeAFrameIsMeasured) {
  // 0.03125 s is exactly 31.25 ms in binary, a true half that must become 31.3, and a frame of 2 s
  // is half a frame a second, shown as 1.
  const std::pair<float, const char*> cases[] = {{1.0f / 60.0f, "16.7 ms (60 fps)"},
                                                 {0.025f, "25.0 ms (40 fps)"},
                                                 {0.03125f, "31.3 ms (32 fps)"},
                                                 {2.0f, "2000.0 ms (1 fps)"},
                                                 {0.0f, ""}};
  for (const auto& [dt, text] : cases) EXPECT_EQ(FrameRate::overlayText(dt), text) << dt;
}

TEST(FrameRate, TheLabelIsATwoHundredthOfTheScreenHighAndItsFontATenthOfTwice) {
  struct Case {
    sb::Vec2 screen;
    float height;
    int font;
  };
  // The height is two hundredths of the screen's with the fraction dropped, 1080 * 2 / 100 = 21.6
  // giving 21; the font is a tenth of twice the screen's height, 2160 / 10 = 216.
  for (const Case& c : {Case{{1920, 1080}, 21, 216}, Case{{1280, 720}, 14, 144}}) {
    const sb::Rect rect = FrameRate::overlayRect(c.screen);
    EXPECT_EQ(rect.min, sb::Vec2(0.0f));
    EXPECT_EQ(rect.size, sb::Vec2(c.screen.x, c.height));
    const sb::GuiStyle style = FrameRate::overlayStyle(c.screen);
    EXPECT_EQ(style.fontSize, c.font);
    EXPECT_EQ(style.alignment, sb::Anchor::UpperLeft);
    EXPECT_EQ(style.color, sb::Vec4(0.0f, 0.0f, 0.5f, 1.0f));
  }
}

// The overlay's label as the run scene draws it, if any.
const sb::UiItem* overlayLabel(sbtest::TestWorld& t) {
  // The label is recognised by the tail of its text, so an overlay whose text is still empty
  // counts as absent.
  for (const sb::UiItem& item : t.world.system<sb::CanvasSystem>()->drawList())
    if (item.kind == sb::UiItem::Kind::Text && item.text &&
        item.text->find(" fps)") != std::string::npos)
      return &item;
  return nullptr;
}

TEST(FrameRate, TheRunSceneShowsTheSmoothedFrameTimeAt60And40FramesASecond) {
  struct Case {
    float frameTime;
    const char* text;
  };
  for (const Case& c : {Case{1.0f / 60.0f, "16.7 ms (60 fps)"}, Case{0.025f, "25.0 ms (40 fps)"}}) {
    sbtest::TestWorld t(1, c.frameTime);
    t.store().setInt(keys::fps, 1);
    t.loadScene(content::kRunScene);
    t.world.frame(0.0f);
    EXPECT_EQ(overlayLabel(t), nullptr) << "nothing measured yet";
    // Enough frames for the smoothed value to settle on the constant frame time, to the one
    // decimal shown.
    t.stepFrames(200);
    const sb::UiItem* label = overlayLabel(t);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(*label->text, c.text);
    EXPECT_EQ(label->pixelSize, 144.0f);
    EXPECT_EQ(label->rect.size.y, 14.0f);
  }
}

TEST(FrameRate, TheSwitchInTheSettingsShowsHidesAndRemembersTheOverlay) {
  pausetest::PauseRig r;
  r.start();
  r.t.stepFrames(30);
  EXPECT_EQ(overlayLabel(r.t), nullptr) << "off unless asked for";
  r.click(content::hud::kPauseButton);
  r.click(content::hud::kPauseSettingsButton);
  r.click(content::hud::kFrameRateSwitch);
  r.t.stepFrames(1);
  ASSERT_NE(overlayLabel(r.t), nullptr) << "it measures on while the game is paused";
  EXPECT_EQ(r.t.store().getInt(keys::fps), 1);
  EXPECT_EQ(r.object("FrameRateT").getComponent<sb::Text>()->text, "on");
  r.click(content::hud::kFrameRateSwitch);
  EXPECT_EQ(overlayLabel(r.t), nullptr);
  EXPECT_EQ(r.t.store().getInt(keys::fps), 0);
}

TEST(FrameRate, TheCommandLineShowsItWhateverTheStore) {
  sbtest::TestWorld t;
  // The store says off, so the label can only be due to this system, which is added before the
  // scene loads.
  t.world.addSystem<ShowFrameRate>();
  t.store().setInt(keys::fps, 0);
  t.loadScene(content::kGalleryScene);
  t.stepFrames(20);
  EXPECT_NE(overlayLabel(t), nullptr);
}

TEST(FadeOut, RisesAboutOneUnitAlongItsOwnUpAndIsGoneAfterASecond) {
  sbtest::TestWorld t;
  sb::GameObject& plus = t.world.createObject("Plus");
  // The tilt sets the object's own up apart from the world's, so a rise along world y would fail
  // the sideways check below.
  const sb::Quat tilted = sb::eulerDegrees(30.0f, 0.0f, 20.0f);
  plus.transform().setPositionAndRotation({1, 2, 3}, tilted);
  plus.addComponent<FadeOut>();
  plus.addComponent<FadeOutt>();
  // The object is destroyed during the test, so it is watched through a Ref, which then tests
  // false.
  sb::Ref<sb::GameObject> ref(plus);
  t.stepFrames(59);
  ASSERT_TRUE(ref);
  const sb::Vec3 moved = ref->transform().position() - sb::Vec3(1, 2, 3);
  const sb::Vec3 up = tilted * sb::Vec3(0, 1, 0);
  // The movement is split into its part along the object's up, one unit a second for 59 frames of
  // 1/60 s, and the remainder across it, which must be nil.
  EXPECT_NEAR(glm::dot(moved, up), 59.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(glm::length(moved - up * glm::dot(moved, up)), 0.0f, 1e-4f);
  t.stepFrames(2);
  EXPECT_FALSE(ref);
}

// The badge over the start screen's wheel button, as scene 0 builds it.
TEST(Alerts, TheBadgeShowsTheStoredSpinsOrHidesAtNone) {
  struct Case {
    int stored;  // below -10: missing, and the wheel seeds its 3 before the badge reads them
    bool shown;
    const char* text;
  };
  for (const Case& c : {Case{-99, true, "3"}, Case{0, false, ""}, Case{-2, false, ""},
                        Case{3, true, "3"}, Case{12, true, "12"}}) {
    sbtest::TestWorld t;
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    if (c.stored > -10) t.store().setInt(keys::wheelspin, c.stored);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    sb::GameObject* badge = t.world.find(content::wheel::kAlert);
    // The search finds shown objects only, so null here means that the badge is hidden.
    EXPECT_EQ(badge != nullptr, c.shown) << c.stored;
    if (!badge) continue;
    const sb::Text& number = *t.world.find(content::wheel::kAlertText)->getComponent<sb::Text>();
    EXPECT_EQ(number.text, c.text);
    // 40 is in none of the cases, so a badge that kept reading the store would give itself away.
    t.store().setInt(keys::wheelspin, 40);
    t.stepFrames(1);
    EXPECT_EQ(number.text, c.text) << "read once, when the scene loads";
  }
}

TEST(SocialMedia, EveryLinkOnThePausePanelAsksForItsPageWithAnArgumentVector) {
  pausetest::PauseRig r;
  std::vector<std::vector<std::string>> launched;
  r.t.world.system<sb::AppServices>()->setLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  r.start();
  r.click(content::hud::kPauseButton);
  namespace hud = content::hud;
  for (const char* link : {hud::kFacebookButton, hud::kInstagramButton, hud::kLinkedInButton,
                           hud::kTwitterButton, hud::kYoutubeButton})
    r.click(link);
  const char* pages[] = {SWITCHBACK_URL_FACEBOOK, SWITCHBACK_URL_INSTAGRAM, SWITCHBACK_URL_LINKEDIN,
                         SWITCHBACK_URL_TWITTER, SWITCHBACK_URL_YOUTUBE};
  // The loop below indexes five entries, so a click that launched nothing has to stop the test
  // here. The pages stand in the same order as the links clicked.
  ASSERT_EQ(launched.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(launched[i], (std::vector<std::string>{"xdg-open", pages[i]}));
  EXPECT_TRUE(PauseMenu::GameIsPaused) << "the panel stays open";
}

}  // namespace
