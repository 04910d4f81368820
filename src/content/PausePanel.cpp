/*
 * Builds the pause layer of a run on a canvas of its own and wires its buttons to the menu
 * component on that canvas. Construction order matters: the overlay comes first because the
 * settings switch refers to it, and the countdown, pause button and panel follow as siblings, so
 * that the panel lies over the other two. The menu and the countdown component are handed the
 * objects they work with as each is built. Click handlers that capture components directly hold
 * checked references, and do nothing for a component that is gone.
 */
#include "content/PausePanel.h"

#include <functional>
#include <memory>

#include "content/HudNames.h"
#include "content/SettingsNames.h"
#include "content/SettingsPanel.h"
#include "content/SlideIn.h"
#include "content/Style.h"
#include "content/Widgets.h"
#include "extras/FrameRate.h"
#include "extras/SocialMedia.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprites.h"
#include "run/CarStopped.h"
#include "run/PauseMenu.h"
#include "run/SceneManagerScript.h"

namespace content {
namespace {

using sb::Vec2;
using sb::Vec4;
using widgets::at;
using widgets::call;
using widgets::kGold;
using widgets::label;

constexpr Vec4 kPanel = style::panelAt(0.92f);
const Vec4 kResume{0.16f, 0.68f, 0.32f, 0.95f};
const Vec4 kRestart{1.0f, 0.54f, 0.24f, 0.95f};  // #FF8A3D
const Vec4 kGallery{0.2f, 0.45f, 0.9f, 0.95f};
const Vec4 kQuit{0.36f, 0.38f, 0.46f, 0.95f};
const Vec4 kLink{0.24f, 0.27f, 0.36f, 0.95f};

// Above the HUD and the achievements button; the achievements window (20) may cover it.
constexpr int kPauseLayer = 15;

// Drawn on first use and then shared by the plates of all three countdown numbers.
const std::shared_ptr<const sb::Sprite>& discSprite() {
  static const auto sprite = sb::circleSprite(128);
  return sprite;
}

// Leaves the press and release handlers empty, so the action runs on a completed click and not as
// the finger lands.
sb::GameObject& roundButton(sb::World& world, sb::GameObject& parent,
                            const widgets::ButtonSetup& setup, std::function<void()> onClick) {
  sb::GameObject& b = widgets::button(world, parent, setup, {}, {}, std::move(onClick));
  return b;
}

// A countdown number drops in, holds and fades within its second.
std::shared_ptr<const sb::AnimationClip> numberClip() {
  // Built once; the three numbers share this one read-only clip, so a change here alters them all.
  static const auto clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "three";
    auto& drop = c->track("", sb::AnimatedProperty::LocalPosition);
    // Negative y is up: the number starts 60 above its place, dips 8 below it at 0.14 s and rests
    // from 0.24 s.
    drop.keys = {{0.0f, sb::key(sb::Vec3(0.0f, -60.0f, 0.0f))},
                 {0.14f, sb::key(sb::Vec3(0.0f, 8.0f, 0.0f))},
                 {0.24f, sb::key(sb::Vec3(0.0f))}};
    auto& plate = c->track("", sb::AnimatedProperty::WidgetAlpha);
    plate.keys = {{0.0f, sb::key(0.0f)},
                  {0.1f, sb::key(0.8f)},
                  {0.75f, sb::key(0.8f)},
                  {0.95f, sb::key(0.0f)}};
    // The track finds its target by the child's name, which must stay the one countdownNumber
    // gives it. The digit has its own track because it goes to full opacity while the plate stops
    // at 0.8.
    auto& digit = c->track("Digit", sb::AnimatedProperty::WidgetAlpha);
    digit.keys = {{0.0f, sb::key(0.0f)},
                  {0.1f, sb::key(1.0f)},
                  {0.75f, sb::key(1.0f)},
                  {0.95f, sb::key(0.0f)}};
    return c;
  }();
  return clip;
}

// The restart offer rises into place and fades up.
std::shared_ptr<const sb::AnimationClip> offerClip() {
  static const auto clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "two";
    auto& rise = c->track("", sb::AnimatedProperty::LocalPosition);
    // Starts 50 below its place, overshoots 6 above it at 0.2 s and settles at 0.3 s, by when the
    // fade is already complete.
    rise.keys = {{0.0f, sb::key(sb::Vec3(0.0f, 50.0f, 0.0f))},
                 {0.2f, sb::key(sb::Vec3(0.0f, -6.0f, 0.0f))},
                 {0.3f, sb::key(sb::Vec3(0.0f))}};
    auto& fade = c->track("", sb::AnimatedProperty::WidgetAlpha);
    fade.keys = {{0.0f, sb::key(0.0f)}, {0.25f, sb::key(0.95f)}};
    return c;
  }();
  return clip;
}

// One number of the countdown: a disc with its digit as a child. All three are built on the same
// spot, so they have to play one after another.
sb::GameObject& countdownNumber(sb::World& world, sb::GameObject& layer, const char* name,
                                const char* digit) {
  sb::GameObject& number = at(world, name, layer, {0.5f, 0.4f}, {0, 0}, {200, 200});
  auto& plate = number.addComponent<sb::Image>();
  plate.sprite = discSprite();
  // Plate and digit both start at alpha 0, the clip's first key, so the number is invisible until
  // its animation plays.
  plate.color = {kPanel.r, kPanel.g, kPanel.b, 0.0f};
  // The disc lets touches through to whatever lies beneath it.
  plate.touchTarget = false;
  sb::GameObject& text = world.createObject("Digit", &number);
  text.addComponent<sb::RectLayout>().stretch();
  label(text, digit, 150.0f, sb::Anchor::MiddleCenter, {kGold.r, kGold.g, kGold.b, 0.0f});
  // The state is called "three" on every number, the 2 and the 1 included; whatever plays it must
  // use that name and not the digit's.
  number.addComponent<sb::Animator>().addState("three", numberClip());
  return number;
}

// The offer takes the numbers' place once the 1 has faded, above the car.
void buildCountdown(sb::World& world, sb::GameObject& layer, PauseMenu& menu) {
  auto& stopped = world.createObject("CarStopped", &layer).addComponent<CarStopped>();
  stopped.three = countdownNumber(world, layer, "Three", "3");
  stopped.two = countdownNumber(world, layer, "Two", "2");
  stopped.one = countdownNumber(world, layer, "One", "1");
  // The handler below outlives this function, so it keeps references that can be tested at click
  // time instead of plain C++ ones.
  sb::Ref<CarStopped> stoppedRef(stopped);
  sb::Ref<PauseMenu> menuRef(menu);
  sb::GameObject& offer = roundButton(
      world, layer,
      {hud::kRestartOffer, "STUCK? RESTART", {0.5f, 0.4f}, {0, 0}, {380, 80}, kRestart, 34.0f, {}},
      [stoppedRef, menuRef] {
        if (stoppedRef) stoppedRef->DiasbleRestart();
        if (menuRef) menuRef->Restart();
      });
  offer.addComponent<sb::Animator>().addState("two", offerClip());
  // Hidden until the countdown component, which receives it on the next line, brings it up.
  offer.setActive(false);
  stopped.restart = offer;
}

// A row of link buttons along the panel's bottom edge. Each entry pairs a caption with the member
// function its click calls, so a new link needs one more entry and a new starting x.
void buildLinks(sb::World& world, sb::GameObject& panel) {
  auto& social = panel.addComponent<SocialMedia>();
  struct Link {
    const char* name;
    const char* caption;
    void (SocialMedia::*open)();
  };
  const Link links[] = {{hud::kFacebookButton, "f", &SocialMedia::OpenFaceBook},
                        {hud::kInstagramButton, "ig", &SocialMedia::OpenInstagram},
                        {hud::kLinkedInButton, "in", &SocialMedia::LinkedIn},
                        {hud::kTwitterButton, "X", &SocialMedia::Twitter},
                        {hud::kYoutubeButton, "\u25B6", &SocialMedia::Youtube}};
  // Centres five buttons set 76 apart: they land at -152, -76, 0, 76 and 152. Each is 64 wide,
  // which leaves gaps of 12.
  float x = -2.0f * 76.0f;
  for (const Link& link : links) {
    roundButton(world, panel,
                {link.name, link.caption, {0.5f, 1.0f}, {x, -26}, {64, 64}, kLink, 28.0f, {}},
                call(social, link.open));
    x += 76.0f;
  }
}

// On the settings window, in the row it keeps free for one more switch.
void buildFrameRateSwitch(sb::World& world, FrameRate& overlay) {
  sb::GameObject* window = world.find(settings::kWindow);
  // Without the settings window only the switch is left out; the overlay itself already exists.
  if (!window) return;
  sb::Ref<FrameRate> overlayRef(overlay);
  // The click handler has to be made before the text it updates exists, so both share this box,
  // which is filled once the row has been built.
  auto caption = std::make_shared<sb::Ref<sb::Text>>();
  sb::GameObject& text =
      settingsSwitchRow(world, *window, settings::kFreeSwitchRow, hud::kFrameRateSwitch,
                        "FrameRateT", "Frame rate", [overlayRef, caption] {
                          if (!overlayRef) return;
                          // Flip the overlay first; the caption is then read back from it, so the
                          // two cannot disagree.
                          overlayRef->setShown(!overlayRef->shown());
                          if (*caption) (*caption)->text = overlayRef->shown() ? "on" : "off";
                        });
  *caption = text.getComponent<sb::Text>();
  (*caption)->text = FrameRate::startsShown(world) ? "on" : "off";
}

void buildPanel(sb::World& world, sb::GameObject& layer, PauseMenu& menu) {
  sb::GameObject& ui = world.createObject(hud::kPauseMenuUI, &layer);
  ui.addComponent<sb::RectLayout>().stretch();
  // The dimmed backdrop takes every touch, so nothing under the panel is pressed while paused.
  auto& dim = ui.addComponent<sb::Image>();
  dim.color = {0.02f, 0.03f, 0.06f, 0.55f};

  sb::GameObject& panel = at(world, "PausePanel", ui, {0.5f, 0.5f}, {0, 0}, {480, 600});
  auto& plate = panel.addComponent<sb::Image>();
  plate.sprite = style::rounded({480, 600});
  plate.color = kPanel;
  panel.addComponent<SlideIn>().from = {0.0f, 0.0f};
  label(at(world, "Paused", panel, {0.5f, 0.0f}, {0, 22}, {440, 70}), "PAUSED", 56.0f,
        sb::Anchor::MiddleCenter, kGold);

  // Sits on the panel for the CARS row, whose click goes through the menu first and then through
  // this component.
  auto& scenes = panel.addComponent<SceneManagerScript>();
  sb::Ref<PauseMenu> menuRef(menu);
  sb::Ref<SceneManagerScript> scenesRef(scenes);
  struct Row {
    const char* name;
    const char* caption;
    float y;
    float height;
    Vec4 color;
    std::function<void()> onClick;
  };
  // Offsets run down from the panel's top and leave 12 between rows: RESUME covers 110 to 176 and
  // RESTART begins at 188. QUIT ends at 468, clear of the links, which start at 510 in the 600
  // high panel. A taller row means moving those below it.
  const Row rows[] = {
      {hud::kResumeButton, "RESUME", 110, 66, kResume, call(menu, &PauseMenu::Resume)},
      {hud::kRestartButton, "RESTART", 188, 66, kRestart, call(menu, &PauseMenu::Restart)},
      // The run ends first, so what it earned is stored before the gallery opens.
      {hud::kGalleryButton, "CARS", 266, 66, kGallery,
       [menuRef, scenesRef] {
         if (menuRef) menuRef->Restart();
         if (scenesRef) scenesRef->GoToGallery();
       }},
      {hud::kPauseSettingsButton, "SETTINGS", 344, 56, kLink, call(menu, &PauseMenu::Settings)},
      {hud::kQuitButton, "QUIT", 412, 56, kQuit, call(menu, &PauseMenu::Quit)},
  };
  // The caption size follows the height: the 66 high rows get 34, the 56 high ones 28.
  for (const Row& row : rows)
    roundButton(world, panel,
                {row.name,
                 row.caption,
                 {0.5f, 0.0f},
                 {0, row.y},
                 {360, row.height},
                 row.color,
                 row.height > 60 ? 34.0f : 28.0f,
                 {}},
                row.onClick);
  buildLinks(world, panel);
  // Switched off only after the whole tree stands; the menu gets the root, so one switch shows or
  // hides backdrop, panel and links together.
  ui.setActive(false);
  menu.PauseMenuUI = ui;
}

}  // namespace

// Each call creates another overlay. buildPauseMenu makes its own, so a scene that has the pause
// menu should not call this as well.
FrameRate& buildFrameRate(sb::World& world) {
  return world.createObject("FrameRate").addComponent<FrameRate>();
}

void buildPauseMenu(sb::World& world, sb::GameObject& otherMenu) {
  FrameRate& overlay = buildFrameRate(world);
  sb::GameObject& layer = world.createObject("PauseCanvas");
  layer.addComponent<sb::Canvas>().sortOrder = kPauseLayer;
  auto& menu = layer.addComponent<PauseMenu>();
  // Set before any button exists, so no click can reach the menu without it.
  menu.OtherMenu = otherMenu;

  buildCountdown(world, layer, menu);
  sb::GameObject& pause = roundButton(world, layer,
                                      {hud::kPauseButton,
                                       "",
                                       {1.0f, 0.0f},
                                       {-28, 28},
                                       {76, 76},
                                       {0.1f, 0.11f, 0.16f, 0.7f},
                                       40.0f,
                                       {}},
                                      call(menu, &PauseMenu::Pause));
  // The button's caption is empty because this drawn icon is its face.
  style::iconIn(world, pause, style::Icon::Pause, 0.56f);
  pause.setActive(false);
  menu.PauseButton = pause;
  buildPanel(world, layer, menu);
  buildFrameRateSwitch(world, overlay);
}

}  // namespace content
