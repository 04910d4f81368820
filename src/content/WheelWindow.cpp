/*
 * Builds the fortune wheel's window, hidden at first, and the start-screen button that opens it.
 * buildWheel runs first because it creates the FortuneWheel component; buildColumn and buildPanels
 * then store the labels, buttons and panels they make in its fields, and bind the spin, collect,
 * next-level and back buttons to its methods. The open button is bound to the ActiveWheelWindow on
 * the window instead. Faces and sounds are not made while building but by OnFirstShow. Sprites and
 * clips sit in function statics, so a second build of the scene reuses them.
 */
#include "content/WheelWindow.h"

#include <functional>
#include <map>
#include <memory>

#include "content/SlideIn.h"
#include "content/Style.h"
#include "content/WheelFaces.h"
#include "content/WheelNames.h"
#include "content/WheelSounds.h"
#include "content/Widgets.h"
#include "economy/ActiveWheelWindow.h"
#include "economy/AddManager.h"
#include "economy/AdvertOffer.h"
#include "economy/FortuneWheel.h"
#include "economy/WheelStake.h"
#include "extras/Alerts.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprites.h"

namespace content {
namespace {

using sb::Vec2;
using sb::Vec4;
using widgets::at;
using widgets::call;
using widgets::image;
using widgets::kGold;
using widgets::label;

constexpr Vec4 kPanel = style::panelAt(0.97f);
constexpr Vec4 kGreen{0.16f, 0.68f, 0.32f, 0.95f};
constexpr Vec4 kViolet{0.55f, 0.3f, 0.85f, 0.95f};
constexpr Vec4 kRed{0.86f, 0.22f, 0.2f, 0.95f};
constexpr Vec4 kSoft{0.78f, 0.8f, 0.88f, 1.0f};

// Laid out by its centre, at `position` from `anchor` of the parent.
sb::GameObject& centred(sb::World& world, const std::string& name, sb::GameObject& parent,
                        Vec2 anchor, Vec2 position, Vec2 size) {
  sb::GameObject& object = at(world, name.c_str(), parent, anchor, position, size);
  // With the pivot in the middle, `position` names the object's centre, and its size can change
  // without moving it.
  object.getComponent<sb::RectLayout>()->pivot = {0.5f, 0.5f};
  return object;
}

// Makes what its object needs the first time the object is shown (creation waits for that):
// the wheel's five faces and its sounds would cost every launch a tenth of a second, and most
// runs never open the wheel.
class OnFirstShow : public sb::Component {
 public:
  explicit OnFirstShow(std::function<void(sb::GameObject&)> make) : make_(std::move(make)) {}

 protected:
  void onCreate() override { make_(gameObject()); }

 private:
  // Runs from onCreate, so whatever it captures must still be valid when the object is first
  // shown, long after the builder has returned.
  std::function<void(sb::GameObject&)> make_;
};

// Rounded corners of the same radius whatever the panel's size: a sprite of the panel's shape,
// painted once per size (the scene is built twice at every launch).
std::shared_ptr<const sb::Sprite> rounded(Vec2 size) {
  static std::map<std::pair<int, int>, std::shared_ptr<const sb::Sprite>> made;
  // Half the panel's size, cut to whole numbers, is both the key and the sprite's measure: {240,
  // 56} gives 120 by 28. Sizes that halve to the same numbers, such as 240 and 241 wide, share one
  // sprite.
  const std::pair<int, int> half{static_cast<int>(size.x / 2), static_cast<int>(size.y / 2)};
  auto& sprite = made[half];
  if (!sprite) sprite = sb::roundedRectSprite(half.first, half.second, 8);
  return sprite;
}
const std::shared_ptr<const sb::Sprite>& disc() {
  static const auto sprite = sb::circleSprite(96);
  return sprite;
}

// The win panel pops up from below and settles.
std::shared_ptr<const sb::AnimationClip> getClip() {
  static const auto clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "Get";
    // With y running down, the panel starts 60 below its place, overshoots to 8 above it at 0.18 s
    // and comes to rest at 0.28 s.
    c->track("", sb::AnimatedProperty::LocalPosition).keys = {
        {0.0f, sb::key(sb::Vec3(0.0f, 60.0f, 0.0f))},
        {0.18f, sb::key(sb::Vec3(0.0f, -8.0f, 0.0f))},
        {0.28f, sb::key(sb::Vec3(0.0f))}};
    // Ends at 0.97, the alpha buildPanels gives the plate, so the panel finishes the clip in its
    // own colour.
    c->track("", sb::AnimatedProperty::WidgetAlpha).keys = {{0.0f, sb::key(0.0f)},
                                                            {0.18f, sb::key(0.97f)}};
    // The track finds its target by name, so it needs the child called Title that buildPanels
    // adds. The title stays white until 0.3 s, when the panel has settled, and is gold by 0.7 s.
    c->track("Title", sb::AnimatedProperty::WidgetColor).keys = {
        {0.0f, Vec4(1.0f)}, {0.3f, Vec4(1.0f)}, {0.7f, kGold}};
    return c;
  }();
  return clip;
}

// The bust banner drops onto the wheel, shakes, and fades away by itself.
std::shared_ptr<const sb::AnimationClip> bustedClip() {
  static const auto clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "Busted";
    // The drop takes 0.16 s; the swings of 14, 12 and 6 then die down, and the last key at zero
    // leaves the banner centred while it is still fully visible.
    c->track("", sb::AnimatedProperty::LocalPosition).keys = {
        {0.0f, sb::key(sb::Vec3(0.0f, -80.0f, 0.0f))},
        {0.16f, sb::key(sb::Vec3(0.0f))},
        {0.24f, sb::key(sb::Vec3(-14.0f, 0.0f, 0.0f))},
        {0.32f, sb::key(sb::Vec3(12.0f, 0.0f, 0.0f))},
        {0.4f, sb::key(sb::Vec3(-6.0f, 0.0f, 0.0f))},
        {0.46f, sb::key(sb::Vec3(0.0f))}};
    // The plate and its lettering have a track each with the same times, so they go together: in
    // by 0.12 s, held until 1.4 s, out by 1.9 s. The plate's peak is kRed's own alpha. Only the
    // alpha falls; the clip does not deactivate the banner.
    const std::pair<const char*, float> parts[] = {{"", 0.95f}, {"Text", 1.0f}};
    for (const auto& [path, alpha] : parts)
      c->track(path, sb::AnimatedProperty::WidgetAlpha).keys = {{0.0f, sb::key(0.0f)},
                                                                {0.12f, sb::key(alpha)},
                                                                {1.4f, sb::key(alpha)},
                                                                {1.9f, sb::key(0.0f)}};
    return c;
  }();
  return clip;
}

// The faces are children of the wheel and turn with it; the hub and the pointer are children of
// the panel. `wheelOut` is set on the last line, so it is valid only after the call.
void buildWheel(sb::World& world, sb::GameObject& panel, FortuneWheel*& wheelOut) {
  sb::GameObject& wheelObject =
      centred(world, wheel::kWheel, panel, {0.0f, 0.5f}, {330, 0}, {540, 540});
  auto& wheelComponent = wheelObject.addComponent<FortuneWheel>();
  // Pointers to members let the loop fill Level1 to Level5 by number; entry level - 1 belongs to
  // the face of that level.
  sb::Ref<sb::GameObject> FortuneWheel::*faces[] = {&FortuneWheel::Level1, &FortuneWheel::Level2,
                                                    &FortuneWheel::Level3, &FortuneWheel::Level4,
                                                    &FortuneWheel::Level5};
  for (int level = 1; level <= 5; ++level) {
    sb::GameObject& face = world.createObject("Level" + std::to_string(level), &wheelObject);
    face.addComponent<sb::RectLayout>().stretch();
    image(face, Vec4(1.0f));
    // The level is captured by value, as this runs after the loop has ended. The image is added
    // above without a sprite and gets it here, so a face that is never shown is never painted.
    face.addComponent<OnFirstShow>(
        [level](sb::GameObject& o) { o.getComponent<sb::Image>()->sprite = wheelFace(level); });
    face.setActive(level == 1);
    wheelComponent.*faces[level - 1] = face;
  }
  // The hub and the pointer stand still over the turning wheel.
  sb::GameObject& hub = centred(world, "Hub", panel, {0.0f, 0.5f}, {330, 0}, {96, 96});
  image(hub, kGold, disc());
  label(at(world, "Star", hub, {0.5f, 0.5f}, {0, 0}, {96, 96}), "\u2605", 46.0f,
        sb::Anchor::MiddleCenter, {0.35f, 0.22f, 0.05f, 1.0f});
  // The wheel's radius is 270, so 276 up puts the pointer's centre just beyond the rim. With a
  // height of 80 it reaches 316 up, still inside the panel's half height of 320.
  label(centred(world, "Pointer", panel, {0.0f, 0.5f}, {330, -276}, {90, 80}), "\u25BC", 72.0f,
        sb::Anchor::MiddleCenter, {1.0f, 0.3f, 0.28f, 1.0f});
  wheelObject.addComponent<OnFirstShow>([](sb::GameObject& o) {
    auto& wheel = *o.getComponent<FortuneWheel>();
    wheel.Fortune = wheelTurnClip();
    wheel.win = wheelWinClip();
    wheel.lose = wheelLoseClip();
  });
  wheelOut = &wheelComponent;
}

void buildColumn(sb::World& world, sb::GameObject& panel, FortuneWheel& wheelComponent) {
  // Offsets run from the panel's top right corner: x = -280 is 880 from the left of the 1160 wide
  // panel, so a 460 wide row covers 650 to 1110 and stays clear of the wheel, which ends at 600.
  const Vec2 right{1.0f, 0.0f};
  label(centred(world, "WheelTitle", panel, right, {-280, 64}, {460, 56}), "FORTUNE WHEEL", 42.0f,
        sb::Anchor::MiddleCenter, kGold);
  wheelComponent.LevelText =
      label(centred(world, "LevelText", panel, right, {-280, 124}, {460, 50}), "Level 1", 40.0f,
            sb::Anchor::MiddleCenter, sb::Vec4(1.0f));
  wheelComponent.winText = label(centred(world, "WinText", panel, right, {-280, 176}, {460, 44}),
                                 "Spin to win!", 30.0f, sb::Anchor::MiddleCenter, kSoft);

  sb::GameObject& spins = centred(world, "Spins", panel, right, {-280, 240}, {240, 56});
  image(spins, {0.07f, 0.08f, 0.12f, 0.7f}, rounded({240, 56}));
  label(at(world, "SpinsLabel", spins, {0.0f, 0.5f}, {20, 0}, {120, 40}), "SPINS", 24.0f,
        sb::Anchor::MiddleLeft, kSoft);
  wheelComponent.SpinCount = label(at(world, "SpinCount", spins, {1.0f, 0.5f}, {-20, 0}, {100, 50}),
                                   "0", 38.0f, sb::Anchor::MiddleRight, kGold);

  // The two empty handlers are press and release; StartSpin hangs on the click alone, with Enter
  // as the button's key.
  wheelComponent.spinButton = widgets::button(
      world, panel,
      {wheel::kSpinButton, "SPIN", right, {-280, 336}, {260, 84}, kGreen, 44.0f, {sb::Key::Enter}},
      {}, {}, call(wheelComponent, &FortuneWheel::StartSpin));
  // widgets::button places through at(), without the pivot that centred() sets, so it is set here
  // to line the button up with the rows above and below, which are placed by their centres.
  wheelComponent.spinButton->getComponent<sb::RectLayout>()->pivot = {0.5f, 0.5f};

  // Shown and hidden with the spin button: one more spin for a rewarded video.
  sb::GameObject& free = centred(world, wheel::kFreeSpins, panel, right, {-280, 424}, {400, 58});
  sb::GameObject& offer = widgets::button(world, free,
                                          {wheel::kFreeSpinOffer,
                                           "\u25B6 Watch a video: +1 spin",
                                           {0.5f, 0.5f},
                                           {0, 0},
                                           {400, 58},
                                           kViolet,
                                           26.0f,
                                           {}},
                                          {}, {}, [] {
                                            // Looked up at the click, not while building, so the
                                            // button does nothing as long as there is no manager.
                                            if (AddManager::instance)
                                              AddManager::instance->ShowRewardVideoAdd();
                                          });
  auto& ready = free.addComponent<AdvertOffer>();
  ready.placement = AddManager::kRewardedVideo;
  ready.button = offer;
  // The field gets the row, not the button, so hiding it takes the offer along.
  wheelComponent.FreeSpins = free;
}

void buildPanels(sb::World& world, sb::GameObject& panel, FortuneWheel& wheelComponent) {
  // The win panel covers the spin controls until the player collects or moves on.
  sb::GameObject& get =
      centred(world, wheel::kGetPanel, panel, {1.0f, 0.0f}, {-280, 420}, {460, 220});
  // The last argument makes the plate take touches, so that a press between its buttons does not
  // fall through to the controls beneath.
  image(get, {0.1f, 0.3f, 0.2f, 0.97f}, rounded({460, 220}), true);
  label(at(world, "Title", get, {0.5f, 0.0f}, {0, 30}, {400, 50}), "YOU WIN!", 40.0f,
        sb::Anchor::MiddleCenter, kGold);
  get.addComponent<WheelStake>().label =
      label(at(world, "Stake", get, {0.5f, 0.0f}, {0, 84}, {440, 34}), "", 24.0f,
            sb::Anchor::MiddleCenter, kSoft);
  sb::GameObject& collect = widgets::button(world, get,
                                            {wheel::kCollectButton,
                                             "COLLECT",
                                             {0.5f, 1.0f},
                                             {-108, -56},
                                             {196, 72},
                                             {0.98f, 0.75f, 0.1f, 1.0f},
                                             30.0f,
                                             {}},
                                            {}, {}, call(wheelComponent, &FortuneWheel::Collect));
  // Inside the win panel, so that it can only be pressed after a win.
  sb::GameObject& next = widgets::button(world, get,
                                         {wheel::kNextLevelButton,
                                          "NEXT LEVEL",
                                          {0.5f, 1.0f},
                                          {108, -56},
                                          {196, 72},
                                          kViolet,
                                          28.0f,
                                          {}},
                                         {}, {}, call(wheelComponent, &FortuneWheel::NextLevel));
  // Centred pivots make the offsets symmetrical: 196 wide at -108 and 108, the buttons run from
  // -206 to -10 and from 10 to 206, a gap of 20.
  for (sb::GameObject* button : {&collect, &next})
    button->getComponent<sb::RectLayout>()->pivot = {0.5f, 0.5f};
  wheelComponent.nextlevel = next;
  get.addComponent<sb::Animator>().addState("Get", getClip());
  get.setActive(false);
  wheelComponent.getpannel = get;

  // Has the same anchor and offset as the wheel, so the banner comes to rest across its middle.
  sb::GameObject& busted =
      centred(world, wheel::kBustedPanel, panel, {0.0f, 0.5f}, {330, 0}, {420, 120});
  image(busted, kRed, rounded({420, 120}));
  label(at(world, "Text", busted, {0.5f, 0.5f}, {0, 0}, {400, 100}), "BUSTED!", 64.0f,
        sb::Anchor::MiddleCenter, sb::Vec4(1.0f));
  busted.addComponent<sb::Animator>().addState("Busted", bustedClip());
  busted.setActive(false);
  wheelComponent.bustedpannel = busted;

  wheelComponent.backButton = widgets::button(world, panel,
                                              {wheel::kBackButton,
                                               "\u25C0 BACK",
                                               {0.0f, 0.0f},
                                               {28, 28},
                                               {150, 56},
                                               {0.3f, 0.32f, 0.4f, 1.0f},
                                               26.0f,
                                               {sb::Key::Escape}},
                                              {}, {}, call(wheelComponent, &FortuneWheel::Leave));
}

// The button lives on a canvas of its own under the start screen, not under the window, so it is
// there while the window is inactive. Its order of 5 lies below the window's 12, so the open
// window covers it.
void buildOpenButton(sb::World& world, sb::GameObject& startScreen, ActiveWheelWindow& window) {
  sb::GameObject& layer = world.createObject("WheelButtonCanvas", &startScreen);
  layer.addComponent<sb::Canvas>().sortOrder = 5;
  sb::GameObject& button =
      widgets::button(world, layer,
                      {wheel::kOpenButton,
                       "Fortune Wheel",
                       {0.0f, 0.0f},
                       {24, 290},  // clear of the title's plate, its badge too
                       {226, 72},
                       {0.55f, 0.3f, 0.85f, 1.0f},
                       28.0f,
                       {}},
                      {}, {}, call(window, &ActiveWheelWindow::VisibleFotruneWheel));
  // The spin badge: its number is the spins waiting, as the store had them at load.
  sb::GameObject& alert = at(world, wheel::kAlert, button, {1.0f, 0.0f}, {18, -18}, {44, 44});
  image(alert, {0.95f, 0.2f, 0.2f, 1.0f}, disc());
  sb::GameObject& count = at(world, wheel::kAlertText, alert, {0.5f, 0.5f}, {0, 0}, {44, 44});
  label(count, "", 26.0f, sb::Anchor::MiddleCenter, sb::Vec4(1.0f));
  // On the button, so that it still runs when it hides the badge.
  auto& alerts = button.addComponent<Alerts>();
  alerts.Alert = alert;
  alerts.AlertText = count;
}

}  // namespace

void buildWheelWindow(sb::World& world, sb::GameObject& startScreen) {
  sb::GameObject& canvas = world.createObject("WheelCanvas");
  // Over the run's screens and under the pause panel, which a lost focus may bring up while the
  // wheel is open and which must stay reachable; the achievement banner shows over it.
  canvas.addComponent<sb::Canvas>().sortOrder = 12;
  sb::GameObject& window = world.createObject(wheel::kWindow, &canvas);
  window.addComponent<sb::RectLayout>().stretch();
  image(window, {0.0f, 0.0f, 0.0f, 0.72f}, nullptr, true);  // takes the touches meant for the run
  auto& opener = window.addComponent<ActiveWheelWindow>();
  sb::GameObject& panel = at(world, "WheelPanel", window, {0.5f, 0.5f}, {0, 0}, {1160, 640});
  image(panel, kPanel, rounded({1160, 640}), true);
  panel.addComponent<SlideIn>().from = {0.0f, 0.0f};

  FortuneWheel* wheelComponent = nullptr;
  buildWheel(world, panel, wheelComponent);
  buildColumn(world, panel, *wheelComponent);
  buildPanels(world, panel, *wheelComponent);
  // Hidden as soon as it is built, which is what makes OnFirstShow wait until the window is
  // opened.
  window.setActive(false);
  buildOpenButton(world, startScreen, opener);
}

}  // namespace content
