#include "content/RunHud.h"

#include <memory>

#include "content/AdvertNames.h"
#include "content/GameOverDim.h"
#include "content/HudNames.h"
#include "content/PressLook.h"
#include "content/RecordMoment.h"
#include "content/ReplayButton.h"
#include "content/SceneFade.h"
#include "content/ScreenSounds.h"
#include "content/SettingsNames.h"
#include "content/SlideIn.h"
#include "content/StartScreenButtons.h"
#include "content/Style.h"
#include "content/Widgets.h"
#include "economy/AddManager.h"
#include "economy/AdvertOffer.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprites.h"
#include "run/GameScript.h"
#include "run/PauseMenu.h"
#include "run/UIScript.h"
#include "tutorial/TutorialPedals.h"
#include "vehicle/CarSelect.h"
#include "vehicle/WheelColliderController.h"

namespace content {
namespace {

using sb::Vec2;
using sb::Vec4;
using widgets::at;
using widgets::call;
using widgets::kGold;
using widgets::label;

using style::kWhite;
const Vec4 kInk{0.08f, 0.09f, 0.13f, 1.0f};
constexpr Vec4 kPedal = style::panelAt(0.7f);  // lighter over the road
const Vec4 kGas{0.16f, 0.68f, 0.32f, 0.85f};
const Vec4 kBrake{0.86f, 0.22f, 0.2f, 0.85f};
// About 18% of the short side at 720p.
const Vec2 kPedalSize{130, 130};

// The title panel slides up and out of the way when the run starts.
std::shared_ptr<const sb::AnimationClip> moveUpClip() {
  static const auto clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "MoveUp";
    auto& slide = c->track("", sb::AnimatedProperty::LocalPosition);
    slide.keys = {{0.0f, sb::key(sb::Vec3(0.0f))},
                  {0.1f, sb::key(sb::Vec3(0.0f, 18.0f, 0.0f))},
                  {0.4f, sb::key(sb::Vec3(0.0f, -520.0f, 0.0f))}};
    return c;
  }();
  return clip;
}

// Pulses the tap-to-start prompt.
std::shared_ptr<const sb::AnimationClip> breatheClip() {
  static const auto clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "Breathe";
    c->loop = true;
    auto& alpha = c->track("", sb::AnimatedProperty::WidgetAlpha);
    alpha.keys = {{0.0f, sb::key(1.0f)}, {0.8f, sb::key(0.35f)}, {1.6f, sb::key(1.0f)}};
    return c;
  }();
  return clip;
}

sb::GameObject& buildTitle(sb::World& world, sb::GameObject& canvas, UIScript& hud) {
  sb::GameObject& panel = at(world, "ZigzagPanel", canvas, {0.5f, 0.0f}, {0, 96}, {760, 170});
  style::panel(panel, {760, 170});
  label(at(world, "Title", panel, {0.5f, 0.0f}, {0, 14}, {740, 110}), "SWITCHBACK", 92.0f,
        sb::Anchor::MiddleCenter, kGold)
      .bold = true;
  label(at(world, "Subtitle", panel, {0.5f, 0.0f}, {0, 122}, {740, 40}), "endless drift", 30.0f,
        sb::Anchor::MiddleCenter, {0.85f, 0.88f, 0.95f, 1.0f});
  // The best score as a bare number, under the title.
  sb::GameObject& best = at(world, "Best", panel, {0.5f, 1.0f}, {0, 72}, {300, 56});
  style::panel(best, {300, 56});
  style::iconAt(world, best, style::Icon::Trophy, {0.0f, 0.5f}, {14, 0}, {40, 40});
  label(at(world, "Star", best, {0.0f, 0.5f}, {62, 0}, {120, 48}), "BEST", 26.0f,
        sb::Anchor::MiddleLeft, kGold);
  hud.highScoreCurrent =
      label(at(world, "HighScoreCurrent", best, {1.0f, 0.5f}, {-20, 0}, {130, 50}), "0", 36.0f,
            sb::Anchor::MiddleRight, kWhite);
  hud.highScoreCurrent->bold = true;
  panel.addComponent<sb::Animator>().addState("MoveUp", moveUpClip());
  return panel;
}

void buildStartTexts(sb::World& world, sb::GameObject& canvas, UIScript& hud) {
  // On a plate of its own, like every other text of the HUD: bare white faded into a pale
  // day sky. Only the words breathe; the plate stays.
  const Vec2 plate{380, 76};
  sb::GameObject& tap = at(world, "TapToStart", canvas, {0.5f, 1.0f}, {0, -80}, plate);
  style::panel(tap, plate);
  sb::GameObject& words = at(world, "Text", tap, {0.5f, 0.5f}, {0, 0}, plate);
  label(words, "Tap to start", 44.0f, sb::Anchor::MiddleCenter, kWhite).bold = true;
  auto& pulse = words.addComponent<sb::Animator>();
  pulse.addState("Breathe", breatheClip());
  pulse.defaultState = "Breathe";
  hud.tapToStartText = tap;

  sb::GameObject& coins = at(world, "Coins", canvas, {1.0f, 0.0f}, {-130, 28}, {250, 60});
  style::panel(coins, {250, 60});
  style::iconAt(world, coins, style::Icon::Coin, {0.0f, 0.5f}, {14, 0}, {44, 44})
      .setName("CoinIcon");
  // Right of the icon, with room for a six-figure balance before it reaches the icon.
  sb::GameObject& count = at(world, "CoinCount", coins, {1.0f, 0.5f}, {-16, 0}, {150, 50});
  hud.Coin_count = label(count, "0", 36.0f, sb::Anchor::MiddleRight, kWhite);
  hud.Coin_count->bold = true;
}

void buildRunTexts(sb::World& world, sb::GameObject& canvas, UIScript& hud, GameScript& run) {
  // Large, centred at the top, on its own plate: white on the panel colour reads over a bright
  // day sky and a night road alike. The run shows it; the start screen has the title there.
  sb::GameObject& score = at(world, "InGameScore", canvas, {0.5f, 0.0f}, {0, 16}, {380, 76});
  style::panel(score, {380, 76});
  // Drops in from above the screen as the title leaves upwards.
  score.addComponent<SlideIn>().from = {0.0f, -110.0f};
  hud.inGameScore = label(score, "", 50.0f, sb::Anchor::MiddleCenter, kWhite);
  hud.inGameScore->bold = true;
  score.setActive(false);
  sb::GameObject& level = at(world, "Level", canvas, {0.0f, 0.0f}, {130, 110}, {220, 50});
  style::panel(level, {220, 50});
  label(level, "Level 0", 32.0f, sb::Anchor::MiddleCenter, kGold);
  level.setActive(false);
  run.Level = level;
}

// A pedal's face: the style's rounded plate with its drawn icon, pressed darker and smaller
// without a click (a driver presses them all the time).
sb::GameObject& pedal(sb::World& world, sb::GameObject& parent, const widgets::ButtonSetup& setup,
                      style::Icon icon, std::function<void()> onPress,
                      std::function<void()> onRelease) {
  sb::GameObject& p =
      widgets::button(world, parent, setup, std::move(onPress), std::move(onRelease));
  p.getComponent<PressLook>()->clicks = false;
  style::iconIn(world, p, icon, 0.58f);
  return p;
}

void buildPedals(sb::World& world, sb::GameObject& canvas, UIScript& hud, CarSelect& cars,
                 WheelColliderController& wheels) {
  sb::GameObject& controls = world.createObject("Controls", &canvas);
  controls.addComponent<sb::RectLayout>().stretch();
  using sb::Key;
  pedal(world, controls,
        {hud::kLeftPedal, "", {0, 1}, {100, -96}, kPedalSize, kPedal, 0.0f, {Key::Left, Key::A}},
        style::Icon::ArrowLeft, call(cars, &CarSelect::LeftPressed),
        call(cars, &CarSelect::LeftReleased));
  pedal(world, controls,
        {hud::kRightPedal, "", {0, 1}, {270, -96}, kPedalSize, kPedal, 0.0f, {Key::Right, Key::D}},
        style::Icon::ArrowRight, call(cars, &CarSelect::RightPressed),
        call(cars, &CarSelect::RightReleased));
  sb::Ref<CarSelect> carsRef(cars);
  sb::Ref<WheelColliderController> wheelsRef(wheels);
  pedal(
      world, controls,
      {hud::kBrakePedal,
       "",
       {1, 1},
       {-270, -96},
       kPedalSize,
       kBrake,
       0.0f,
       {Key::Down, Key::S, Key::ControllerLeftTrigger, Key::ControllerB}},
      style::Icon::BrakePedal,
      [carsRef, wheelsRef] {
        if (carsRef) carsRef->HandBrakePressed();
        if (wheelsRef) {
          wheelsRef->HandBrake();
          wheelsRef->BrakePower();
        }
      },
      [carsRef, wheelsRef] {
        if (carsRef) carsRef->HandBrakeReleased();
        if (wheelsRef) wheelsRef->BrakesGoNormal();
      });
  pedal(world, controls,
        {hud::kGasPedal,
         "",
         {1, 1},
         {-100, -96},
         kPedalSize,
         kGas,
         0.0f,
         {Key::Up, Key::W, Key::ControllerRightTrigger, Key::ControllerA}},
        style::Icon::GasPedal, call(cars, &CarSelect::GasPressed),
        call(cars, &CarSelect::GasReleased));
  controls.setActive(false);
  hud.controls = controls;
}

// The instruction drops in from above and fades up; it plays while the game stands frozen.
std::shared_ptr<const sb::AnimationClip> tutorialClip() {
  static const auto clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "Tutorial";
    auto& drop = c->track("", sb::AnimatedProperty::LocalPosition);
    drop.keys = {{0.0f, sb::key(sb::Vec3(0.0f, -70.0f, 0.0f))},
                 {0.22f, sb::key(sb::Vec3(0.0f, 8.0f, 0.0f))},
                 {0.34f, sb::key(sb::Vec3(0.0f))}};
    auto& plate = c->track("", sb::AnimatedProperty::WidgetAlpha);
    plate.keys = {{0.0f, sb::key(0.0f)}, {0.2f, sb::key(0.86f)}};
    auto& text = c->track("Text", sb::AnimatedProperty::WidgetAlpha);
    text.keys = {{0.0f, sb::key(0.0f)}, {0.1f, sb::key(0.0f)}, {0.3f, sb::key(1.0f)}};
    // The gold bar flashes white as the new instruction lands.
    auto& bar = c->track("Accent", sb::AnimatedProperty::WidgetColor);
    bar.keys = {{0.0f, sb::Vec4(1.0f)}, {0.3f, sb::Vec4(1.0f)}, {0.7f, kGold}};
    return c;
  }();
  return clip;
}

// A lit pedal's frame breathes and its arrow bobs, so the eye finds it at once.
std::shared_ptr<const sb::AnimationClip> highlightClip() {
  static const auto clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "Glow";
    c->loop = true;
    auto& glow = c->track("", sb::AnimatedProperty::WidgetAlpha);
    glow.keys = {{0.0f, sb::key(1.0f)}, {0.45f, sb::key(0.45f)}, {0.9f, sb::key(1.0f)}};
    auto& bob = c->track("Marker", sb::AnimatedProperty::LocalPosition);
    bob.keys = {{0.0f, sb::key(sb::Vec3(0.0f))},
                {0.45f, sb::key(sb::Vec3(0.0f, -12.0f, 0.0f))},
                {0.9f, sb::key(sb::Vec3(0.0f))}};
    return c;
  }();
  return clip;
}

sb::GameObject& buildTutorialPannel(sb::World& world, sb::GameObject& canvas, UIScript& hud) {
  sb::GameObject& panel =
      at(world, hud::kTutorialPannel, canvas, {0.5f, 0.0f}, {0, 150}, {860, 110});
  auto& plate = panel.addComponent<sb::Image>();
  plate.sprite = style::rounded({860, 110});
  plate.color = style::kPanel;
  plate.touchTarget = false;
  // Child 0 carries the instruction.
  label(at(world, "Text", panel, {0.5f, 0.5f}, {0, -4}, {820, 80}), "get ready to drive!", 44.0f,
        sb::Anchor::MiddleCenter, kWhite);
  sb::GameObject& accent = at(world, "Accent", panel, {0.5f, 1.0f}, {0, -10}, {240, 6});
  auto& bar = accent.addComponent<sb::Image>();
  bar.color = kGold;
  bar.touchTarget = false;
  auto& animator = panel.addComponent<sb::Animator>();
  animator.addState("Tutorial", tutorialClip());
  animator.unscaledTime = true;
  panel.setActive(false);
  hud.TutorialPannel = panel;
  return panel;
}

struct TutorialPedalLook {
  const char* name;
  const char* highlight;
  sb::Vec2 anchor;
  sb::Vec2 position;
  sb::Vec4 color;
  style::Icon icon;
  std::initializer_list<sb::Key> keys;
};

// The highlight sits behind its pedal: a gold frame round it and an arrow pointing down at it.
sb::GameObject& tutorialHighlight(sb::World& world, sb::GameObject& parent,
                                  const TutorialPedalLook& look, sb::Vec2 pedal) {
  // Larger than the pedal by `rim` on every side, centred on it whatever corner it hangs from.
  const float rim = 15.0f;
  sb::GameObject& glow =
      at(world, look.highlight, parent, look.anchor,
         look.position + (look.anchor * 2.0f - Vec2(1.0f)) * rim, pedal + Vec2(2.0f * rim));
  auto& frame = glow.addComponent<sb::Image>();
  frame.sprite = style::rounded(pedal + Vec2(2.0f * rim), style::kCorner + rim);
  frame.color = kGold;
  frame.touchTarget = false;
  sb::GameObject& marker = at(world, "Marker", glow, {0.5f, 0.0f}, {0, -64}, {80, 60});
  label(marker, "\u25BC", 54.0f, sb::Anchor::MiddleCenter, kGold);
  auto& animator = glow.addComponent<sb::Animator>();
  animator.addState("Glow", highlightClip());
  animator.defaultState = "Glow";
  animator.unscaledTime = true;
  glow.setActive(false);
  return glow;
}

// A tutorial pedal: the run pedal's shapes, with its face (child 0) and icon (child 1) as the two
// images that take the touches. Keys press it only while a finger could; it darkens and shrinks
// under the finger as the run's pedals do.
sb::GameObject& tutorialPedal(sb::World& world, sb::GameObject& parent,
                              const TutorialPedalLook& look, sb::Vec2 size,
                              std::function<void()> onPress, std::function<void()> onRelease) {
  sb::GameObject& pedal = at(world, look.name, parent, look.anchor, look.position, size);
  sb::GameObject& face = world.createObject("Face", &pedal);
  face.addComponent<sb::RectLayout>().stretch();
  auto& plate = face.addComponent<sb::Image>();
  plate.sprite = style::rounded(size);
  plate.color = look.color;
  style::iconIn(world, pedal, look.icon, 0.58f).getComponent<sb::Image>()->touchTarget = true;
  // A press that found the pedal insensitive has nothing to let go of.
  auto held = std::make_shared<int>(0);
  sb::Ref<sb::GameObject> self(pedal);
  auto& button = pedal.addComponent<sb::Button>();
  button.onPress = [self, held, onPress] {
    // A key may still reach a pedal under the pause panel; it must not end a freeze there.
    if (!self || !TutorialPedals::takesTouches(*self) || PauseMenu::GameIsPaused) return;
    ++*held;
    onPress();
    if (TutorialPedals::instance) TutorialPedals::instance->ButtonPressed();
  };
  button.onRelease = [held, onRelease] {
    if (*held == 0) return;
    --*held;
    onRelease();
  };
  pedal.addComponent<sb::KeyBinding>(look.keys);
  pedal.addComponent<PressLook>().clicks = false;
  pedal.setActive(false);
  return pedal;
}

void buildTutorialPedals(sb::World& world, sb::GameObject& canvas, CarSelect& cars,
                         WheelColliderController& wheels) {
  sb::GameObject& group = world.createObject("TutorialControls", &canvas);
  group.addComponent<sb::RectLayout>().stretch();
  // On a shown object of its own, so that its slot is filled at load whatever the run.
  auto& pedals = group.addComponent<TutorialPedals>();
  using sb::Key;
  const Vec2 size = kPedalSize;
  const TutorialPedalLook gas{hud::kTutorialGasPedal,
                              "TutorialGasHighlight",
                              {1, 1},
                              {-100, -96},
                              kGas,
                              style::Icon::GasPedal,
                              {Key::Up, Key::W, Key::ControllerRightTrigger, Key::ControllerA}};
  const TutorialPedalLook brake{hud::kTutorialBrakePedal,
                                "TutorialBrakeHighlight",
                                {1, 1},
                                {-270, -96},
                                kBrake,
                                style::Icon::BrakePedal,
                                {Key::Down, Key::S, Key::ControllerLeftTrigger, Key::ControllerB}};
  const TutorialPedalLook left{
      hud::kTutorialLeftPedal, "TutorialLeftHighlight", {0, 1}, {100, -96}, kPedal,
      style::Icon::ArrowLeft,  {Key::Left, Key::A}};
  const TutorialPedalLook right{
      hud::kTutorialRightPedal, "TutorialRightHighlight", {0, 1}, {270, -96}, kPedal,
      style::Icon::ArrowRight,  {Key::Right, Key::D}};
  pedals.GasP = tutorialHighlight(world, group, gas, size);
  pedals.BrakeP = tutorialHighlight(world, group, brake, size);
  pedals.LeftP = tutorialHighlight(world, group, left, size);
  pedals.RightP = tutorialHighlight(world, group, right, size);

  sb::Ref<CarSelect> carsRef(cars);
  sb::Ref<WheelColliderController> wheelsRef(wheels);
  pedals.Gas = tutorialPedal(world, group, gas, size, call(cars, &CarSelect::GasPressed),
                             call(cars, &CarSelect::GasReleased));
  pedals.Brake = tutorialPedal(
      world, group, brake, size,
      [carsRef, wheelsRef] {
        if (carsRef) carsRef->HandBrakePressed();
        if (wheelsRef) {
          wheelsRef->HandBrake();
          wheelsRef->BrakePower();
        }
      },
      [carsRef, wheelsRef] {
        if (carsRef) carsRef->HandBrakeReleased();
        if (wheelsRef) wheelsRef->BrakesGoNormal();
      });
  pedals.Left = tutorialPedal(world, group, left, size, call(cars, &CarSelect::LeftPressed),
                              call(cars, &CarSelect::LeftReleased));
  pedals.Right = tutorialPedal(world, group, right, size, call(cars, &CarSelect::RightPressed),
                               call(cars, &CarSelect::RightReleased));
}

// The gold NEW RECORD ribbon over the best's rows, hidden until a run beats the stored best.
sb::GameObject& buildRecordRibbon(sb::World& world, sb::GameObject& panel) {
  const Vec2 size{470, 56};
  sb::GameObject& ribbon = at(world, "NewRecord", panel, {0.5f, 0.0f}, {0, 189}, size);
  style::panel(ribbon, size, kGold);
  label(at(world, "Text", ribbon, {0.5f, 0.5f}, {0, 0}, {350, 52}), "NEW RECORD!", 34.0f,
        sb::Anchor::MiddleCenter, kInk)
      .bold = true;
  // Trophies at both ends, each in a slot of its own.
  style::iconAt(world, ribbon, style::Icon::Trophy, {0.0f, 0.5f}, {14, 0}, {44, 44});
  style::iconAt(world, ribbon, style::Icon::Trophy, {1.0f, 0.5f}, {-14, 0}, {44, 44});
  ribbon.setActive(false);
  return ribbon;
}

void buildGameOver(sb::World& world, sb::GameObject& canvas, UIScript& hud) {
  // Rows stacked down the middle: title, score, best, coins, hint, buttons. Low enough that the
  // unlock banner fits between it and the top, high enough for the advert offer below it.
  const Vec2 size{600, 480};
  // Under every canvas: the world steps back, the counters and the panel stay bright.
  sb::GameObject& layer = world.createObject("GameOverDimCanvas");
  layer.addComponent<sb::Canvas>().sortOrder = -1;
  sb::GameObject& veil = world.createObject("GameOverDim", &layer);
  veil.addComponent<sb::RectLayout>().stretch();
  auto& shade = veil.addComponent<sb::Image>();
  shade.color = style::panelAt(0.0f);
  shade.touchTarget = false;
  veil.setActive(false);
  sb::GameObject& panel = at(world, "GameOverPanel", canvas, {0.5f, 0.5f}, {0, 42}, size);
  style::panel(panel, size);
  panel.addComponent<SlideIn>().from = {0.0f, 90.0f};
  auto row = [&](const char* name, float y, float height) -> sb::GameObject& {
    return at(world, name, panel, {0.5f, 0.0f}, {0, y}, {560, height});
  };
  const Vec4 soft = style::kSoftText;
  hud.GameOverr = label(row("GameOver", 12, 72), "GAME OVER", 60.0f, sb::Anchor::MiddleCenter,
                        {1.0f, 0.48f, 0.42f, 1.0f});
  hud.GameOverr->bold = true;
  hud.scoreText = label(row("ScoreLabel", 88, 26), "SCORE", 22.0f, sb::Anchor::MiddleCenter, soft);
  hud.score = label(row("Score", 112, 50), "0", 48.0f, sb::Anchor::MiddleCenter, kWhite);
  hud.score->bold = true;
  hud.highScoreGlobalText =
      label(row("BestLabel", 166, 26), "BEST", 22.0f, sb::Anchor::MiddleCenter, soft);
  // Holds "High Score: N" from the start; at game over it becomes the best before this run.
  hud.highScoreGlobal = label(row("HighScoreGlobal", 190, 50), "High Score: 0", 44.0f,
                              sb::Anchor::MiddleCenter, kWhite);
  hud.highScoreGlobal->bold = true;
  hud.GameOverrScoreText =
      label(row("CoinsLabel", 244, 26), "COINS", 22.0f, sb::Anchor::MiddleCenter, kGold);
  // The count-up with the run's coin in front of it, the same coin as everywhere.
  sb::GameObject& count = row("CoinCountUp", 268, 50);
  label(count, "0", 44.0f, sb::Anchor::MiddleCenter, kGold).bold = true;
  style::iconAt(world, count, style::Icon::Coin, {0.5f, 0.5f}, {-86, 0}, {42, 42});
  hud.CoinCount = count;
  hud.GameOverrScore =
      label(row("Hint", 322, 24), "tap to count faster", 20.0f, sb::Anchor::MiddleCenter, soft);
  auto& dim = canvas.addComponent<GameOverDim>();
  dim.panel = panel;
  dim.veil = veil;
  auto& moment = canvas.addComponent<RecordMoment>();
  moment.panel = panel;
  moment.ribbon = buildRecordRibbon(world, panel);

  sb::GameObject& reset = widgets::button(world, panel,
                                          {hud::kResetButton,
                                           "RETRY",
                                           {0.5f, 1.0f},
                                           {-150, -26},
                                           {240, 72},
                                           kGas,
                                           36.0f,
                                           {sb::Key::Enter, sb::Key::ControllerStart}},
                                          {}, {}, call(hud, &UIScript::GameReset));
  reset.setActive(false);
  hud.resetButton = reset;
  widgets::button(world, panel,
                  {hud::kShopButton,
                   "CARS",
                   {0.5f, 1.0f},
                   {150, -26},
                   {240, 72},
                   {0.2f, 0.45f, 0.9f, 0.9f},
                   36.0f,
                   {}},
                  {}, {}, call(hud, &UIScript::CarShop));
  buildReplayButton(world, panel);

  sb::GameObject& advert = widgets::button(world, canvas,
                                           {advert::kGameOverOffer,
                                            "Watch a video",
                                            {0.5f, 0.5f},
                                            {0, 320},
                                            {520, 56},
                                            {0.55f, 0.3f, 0.85f, 0.9f},
                                            28.0f,
                                            {}},
                                           {}, {}, [] {
                                             if (AddManager::instance)
                                               AddManager::instance->ShowVideoAdd();
                                           });
  auto& offer = advert.addComponent<AdvertOffer>();
  offer.placement = AddManager::kVideo;
  offer.button = advert;
  advert.setActive(false);
  hud.Add = advert;
  panel.setActive(false);
  hud.gameOverPanel = panel;
}

}  // namespace

UIScript& buildRunHud(sb::World& world, GameScript& run, CarSelect& cars,
                      WheelColliderController& wheels) {
  sb::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<sb::Canvas>();
  auto& hud = canvas.addComponent<UIScript>();
  canvas.addComponent<ScreenSounds>();
  hud.zigzagPanel = buildTitle(world, canvas, hud);
  buildStartTexts(world, canvas, hud);
  buildRunTexts(world, canvas, hud, run);
  buildPedals(world, canvas, hud, cars, wheels);
  // Under the game-over panel, which covers them when the tutorial run ends.
  buildTutorialPannel(world, canvas, hud);
  buildTutorialPedals(world, canvas, cars, wheels);
  buildGameOver(world, canvas, hud);

  sb::GameObject& other = world.createObject("OtherPannel", &canvas);
  other.addComponent<sb::RectLayout>().stretch();
  other.addComponent<StartScreenButtons>();
  run.OtherPannel = other;
  sb::GameObject& settings = widgets::button(
      world, canvas,
      {settings::kSettingsButton, "", {1.0f, 0.0f}, {-56, 110}, {72, 72}, kPedal, 44.0f, {}}, {},
      {});
  style::iconIn(world, settings, style::Icon::Gear, 0.62f);
  run.SettingsButton = settings;
  fadeIntoScene(world);
  return hud;
}

}  // namespace content
