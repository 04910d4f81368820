// The game's screens as the scene builders make them, laid out on a 16:9 monitor, a wide phone,
// a 4:3 tablet and a phone held upright: every control a finger can press lies on screen and
// clear of the others, the pedals clear of the car, the counters clear of the controls and of
// their own numbers, and the unlock banner clear of the score line and GAME OVER.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "achievements/FinishTutorial.h"
#include "content/CarSoundsScene.h"
#include "content/HudNames.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "lighting/SetDay.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "run/GameScript.h"
#include "run/UIScript.h"
#include "vehicle/CarSelect.h"

namespace {

using sb::Rect;
using sb::Vec2;

// Width over height runs from about 2.22 down to 0.45, so layouts are tried both wider and
// narrower than 16:9.
const Vec2 kScreens[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {1080, 2400}};

// Rectangles overlap only if they share more than half a pixel both ways: edges that touch, or
// cross by 0.3 through rounding, do not count.
bool overlap(const Rect& a, const Rect& b) {
  const Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  return lo.x < hi.x - 0.5f && lo.y < hi.y - 0.5f;
}

bool inside(const Rect& r, Vec2 screen) {
  return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= screen.x + 0.5f &&
         r.max().y <= screen.y + 0.5f;
}

// The walk starts at the parent, so an object is not its own ancestor.
bool isAncestor(const sb::GameObject& a, const sb::GameObject& b) {
  for (const sb::Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

// One game at one screen size. The size and the saved values are set before the test loads its
// scene, so the scene is built with them; each size gets a fresh Screen and shares no state with
// the last.
struct Screen {
  sbtest::TestWorld t;
  Vec2 size;

  explicit Screen(Vec2 s) : size(s) {
    t.world.system<sb::CanvasSystem>()->setScreenSize(size);
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    // Six figures, to give the coin counter a wide number to fit.
    t.store().setInt(keys::Paracik, 123456);
    t.store().setInt(keys::OwnedAchiv[0], 7);
  }
  std::string where() const {
    return std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y));
  }
  // Lays the canvas out again before reading, so changes made since the last frame are included.
  Rect rect(const sb::GameObject& o) {
    auto* canvas = t.world.system<sb::CanvasSystem>();
    canvas->layout(t.world);
    return canvas->rectOf(o);
  }
  // A shown screen object by name; the road's objects (its "Coins" items) are not on the screen.
  sb::GameObject* onScreen(const char* name) {
    sb::GameObject* found = nullptr;
    t.world.forEachComponent([&](sb::Component& c) {
      if (!found && dynamic_cast<sb::RectLayout*>(&c) && c.gameObject().name() == name &&
          c.gameObject().activeInHierarchy())
        found = &c.gameObject();
    });
    return found;
  }
  Rect rect(const char* name) {
    sb::GameObject* o = onScreen(name);
    // A missing object fails the test here, and the empty rectangle lets the remaining checks go
    // on.
    EXPECT_NE(o, nullptr) << name;
    return o ? rect(*o) : Rect{};
  }

  // The controls a finger could press now, as the canvas would find them: shown touch targets,
  // the parts a list shows of its rows, and no full-screen backdrop.
  struct Control {
    const sb::GameObject* object;
    Rect rect;
  };
  std::vector<Control> controls() {
    t.world.system<sb::CanvasSystem>()->layout(t.world);
    std::vector<Control> found;
    t.world.forEachComponent([&](sb::Component& c) {
      auto* image = dynamic_cast<sb::Image*>(&c);
      if (!image || !image->touchTarget || !image->isActiveAndEnabled()) return;
      // A list row scrolled wholly out of its clip has nothing left to press and is passed over.
      const Rect seen = image->rect.intersect(image->clip);
      if (seen.size.x <= 0.0f || seen.size.y <= 0.0f) return;
      if (seen.size.x >= size.x - 1.0f && seen.size.y >= size.y - 1.0f) return;
      // The whole rectangle is kept, not just the part seen, so a control partly cut off by its
      // clip is still checked at full size.
      found.push_back({&c.gameObject(), image->rect});
    });
    return found;
  }

  // Every control on screen, none over another (a control's own parts aside); under `window`
  // only, when a window's backdrop holds off the screen behind it.
  void expectControlsApartAndOnScreen(const char* state, const sb::GameObject* window = nullptr) {
    std::vector<Control> all = controls();
    if (window)
      std::erase_if(all, [&](const Control& c) { return !isAncestor(*window, *c.object); });
    // With no controls the loops below would pass without checking anything.
    EXPECT_FALSE(all.empty()) << where() << " " << state;
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_TRUE(inside(all[i].rect, size))
          << where() << " " << state << ": " << all[i].object->name() << " off screen";
      // Starting after i compares each pair once.
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        if (isAncestor(*all[i].object, *all[j].object) ||
            isAncestor(*all[j].object, *all[i].object))
          continue;
        EXPECT_FALSE(overlap(all[i].rect, all[j].rect))
            << where() << " " << state << ": " << all[i].object->name() << " on "
            << all[j].object->name();
      }
    }
  }

  // The shown car's box as the main camera puts it on screen.
  Rect carOnScreen() {
    const sb::GameObject& car = *CarSelect::instance->CarArray[CarSelect::instance->selected_car];
    const sb::GameObject& eye = *t.world.findWithTag("MainCamera");
    const sb::Camera& lens = *eye.getComponent<sb::Camera>();
    const float aspect = size.x / size.y;
    // The camera's place and turn in the world; its inverse takes world points into the camera's
    // space. The z flip is needed because the camera looks along +z while glm::perspective expects
    // -z ahead.
    const sb::Mat4 pose = glm::translate(sb::Mat4(1.0f), eye.transform().position()) *
                          glm::mat4_cast(eye.transform().rotation());
    const sb::Mat4 view = glm::scale(sb::Mat4(1.0f), sb::Vec3(1, 1, -1)) * glm::inverse(pose);
    // The vertical angle depends on the screen's shape, so the projection must use the adjusted
    // angle and not the camera's plain field of view.
    const float fov =
        sb::verticalFieldOfView(lens.fieldOfView, lens.referenceAspect, lens.widestView, aspect);
    const sb::Mat4 clip =
        glm::perspective(glm::radians(fov), aspect, lens.nearClip, lens.farClip) * view;
    // Starts inside out, so the first corner sets both ends.
    Vec2 lo(1e9f), hi(-1e9f);
    // The box is 2 wide, 1.6 high and 4.6 long around the car's position, turned with the car. All
    // eight corners are projected because any of them may be outermost on screen.
    for (float x : {-1.0f, 1.0f})
      for (float y : {-0.6f, 1.0f})
        for (float z : {-2.3f, 2.3f}) {
          const sb::Vec3 corner =
              car.transform().position() + car.transform().rotation() * sb::Vec3(x, y, z);
          const sb::Vec4 p = clip * sb::Vec4(corner, 1.0f);
          // Dividing by w gives -1 to 1 across the screen, with y up; pixels count y down, hence
          // the minus. On 1280x720 the point (0.5, 0.5) lands at (960, 180).
          const Vec2 at{(p.x / p.w * 0.5f + 0.5f) * size.x, (0.5f - p.y / p.w * 0.5f) * size.y};
          lo = glm::min(lo, at);
          hi = glm::max(hi, at);
        }
    return {lo, hi - lo};
  }
};

TEST(ScreenLayout, TheStartScreenKeepsItsControlsApartAndOffTheCounters) {
  sb::Font font;
  for (Vec2 size : kScreens) {
    Screen s(size);
    s.t.loadScene(content::kRunScene);
    s.t.stepFrames(2);
    s.expectControlsApartAndOnScreen("start");
    // Every control is held against every counter; a counter that is not shown fails in rect.
    for (const auto& control : s.controls())
      for (const char* counter :
           {content::drifthud::kDriftTotal, "Coins", "ZigzagPanel", "Best", "TapToStart"})
        EXPECT_FALSE(overlap(control.rect, s.rect(counter)))
            << s.where() << ": " << control.object->name() << " on " << counter;
    // A six-figure balance, drawn right-aligned in its box, stays right of the coin icon.
    if (font.available()) {
      const sb::Text& count = *UIScript::instance->Coin_count;
      ASSERT_EQ(count.text, "123456");
      const Rect box = s.rect(count.gameObject());
      // A box height of 50 is taken as scale 1: a box 75 pixels high gives 1.5, so a font size of
      // 40 is measured at 60.
      const float scale = box.size.y / 50.0f;
      const float width = static_cast<float>(
          font.render(count.text, static_cast<int>(count.fontSize * scale)).width);
      // The text ends at the box's right edge, so its left end is that edge less the drawn width.
      EXPECT_GE(box.max().x - width, s.rect("CoinIcon").max().x) << s.where();
    }
  }
}

TEST(ScreenLayout, TheRunsPedalsStayOnScreenApartAndClearOfTheCar) {
  for (Vec2 size : kScreens) {
    Screen s(size);
    s.t.loadScene(content::kRunScene);
    s.t.stepFrames(2);
    s.t.tap();
    s.t.stepSeconds(0.5);
    // Without a started run the checks below would be measuring the start screen.
    ASSERT_TRUE(GameScript::instance->gameStart);
    s.expectControlsApartAndOnScreen("run");
    const Rect car = s.carOnScreen();
    EXPECT_TRUE(inside(car, size)) << s.where() << ": the car is on screen";
    for (const char* pedal : {content::hud::kGasPedal, content::hud::kBrakePedal,
                              content::hud::kLeftPedal, content::hud::kRightPedal})
      EXPECT_FALSE(overlap(s.rect(pedal), car)) << s.where() << ": " << pedal << " on the car";
  }
}

TEST(ScreenLayout, GameOverWithAnUnlockKeepsTheBannerOffTheTitleAndTheScoreLine) {
  for (Vec2 size : kScreens) {
    Screen s(size);
    s.t.loadScene(content::kRunScene);
    s.t.stepFrames(2);
    s.t.tap();
    s.t.stepSeconds(0.5);
    // The run is ended by a direct call, then an achievement is granted, so that the banner and
    // the game-over panel are up together.
    GameScript::instance->GameOver();
    FinishTutorial::GetAchievementss(2);
    s.t.stepSeconds(1.0);
    ASSERT_TRUE(UIScript::instance->resetButton->activeSelf());
    s.expectControlsApartAndOnScreen("game over");
    const Rect banner = s.rect(*s.t.world.findWithTag("Super"));
    const UIScript& hud = *UIScript::instance;
    const sb::GameObject* kept[] = {&hud.GameOverr->gameObject(), &hud.inGameScore->gameObject(),
                                    s.onScreen("Coins"),
                                    s.onScreen(content::drifthud::kDriftTotal)};
    // The banner must miss each of these: the GAME OVER text, the in-game score, the coins and the
    // drift total.
    for (const sb::GameObject* o : kept) {
      ASSERT_NE(o, nullptr);
      EXPECT_FALSE(overlap(banner, s.rect(*o))) << s.where() << ": the banner on " << o->name();
    }
    EXPECT_TRUE(inside(banner, size)) << s.where();
  }
}

// The game-over panel's texts after the morning has come mid-run: still light on its dark plate.
TEST(ScreenLayout, AfterAMorningSwitchTheGameOverTextsStillReadOnTheirPlate) {
  Screen s(kScreens[0]);
  // Stored before the scene loads, so the run begins at night and MorningMode has a change to
  // make.
  s.t.store().setInt(keys::isNight, 1);
  s.t.loadScene(content::kRunScene);
  s.t.stepFrames(2);
  s.t.tap();
  s.t.stepSeconds(0.5);
  SetDay::instance->MorningMode();
  GameScript::instance->GameOver();
  s.t.stepSeconds(1.0);
  const UIScript& hud = *UIScript::instance;
  // The Rec. 709 weights: black gives 0 and white 1, with green counting most. Alpha plays no
  // part.
  auto luminance = [](const sb::Vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  const float plate = luminance(hud.gameOverPanel->getComponent<sb::Image>()->color);
  // The text must be lighter than the plate, not merely different: on a plate of 0.1 it needs more
  // than 0.5.
  for (const sb::Ref<sb::Text>* text :
       {&hud.GameOverr, &hud.scoreText, &hud.score, &hud.highScoreGlobalText,
        &hud.GameOverrScoreText, &hud.GameOverrScore})
    EXPECT_GT(luminance((*text)->color) - plate, 0.4f) << (*text)->gameObject().name();
}

TEST(ScreenLayout, TheAchievementsWindowAndTheGalleryKeepTheirButtonsOnScreen) {
  for (Vec2 size : kScreens) {
    {
      Screen s(size);
      s.t.loadScene(content::kRunScene);
      s.t.stepFrames(2);
      const Vec2 at = s.rect("AchievementsButton").center();
      // Press and release go in separate frames, at the button's centre, as a finger's tap would.
      s.t.world.input().queuePointerDown(0, at);
      s.t.stepFrames(1);
      s.t.world.input().queuePointerUp(0, at);
      s.t.stepFrames(2);
      const sb::GameObject* window = s.t.world.find("AchievementsWindow");
      ASSERT_TRUE(window) << s.where();
      // Only the window's own controls are compared, since the start screen's buttons still lie
      // behind it.
      s.expectControlsApartAndOnScreen("achievements", window);
      EXPECT_TRUE(inside(s.rect("Close"), size)) << s.where();
    }
    {
      // The gallery is loaded in a new world, so the window opened above cannot affect it.
      Screen s(size);
      s.t.loadScene(content::kGalleryScene);
      s.t.stepFrames(2);
      s.expectControlsApartAndOnScreen("gallery");
    }
  }
}

}  // namespace
