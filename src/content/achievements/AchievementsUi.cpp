/*
 * Assembles the achievements screens from canvas objects: a window that starts hidden, an unlock
 * banner that starts transparent, and a button on the start screen. The window is built first
 * because the button's manager is given a reference to it; the control receives its template and
 * parent object last. Rows and elements are described as templates, whose builder functions fill
 * in an object when one is made. Click handlers hold an sb::Ref and test it, so a click whose
 * target has gone does nothing. The banner's fade clip addresses its parts by object name, so
 * names and clip paths must change together.
 */
#include "content/achievements/AchievementsUi.h"

#include <memory>

#include "achievements/AchievementsManager.h"
#include "achievements/main/AchievementsControl.h"
#include "achievements/main/AchievementsList.h"
#include "achievements/other/AchievementElement.h"
#include "achievements/other/AchievementsObserver.h"
#include "content/BannerSlot.h"
#include "content/PressLook.h"
#include "content/Scenes.h"
#include "content/SlideIn.h"
#include "content/Style.h"
#include "content/achievements/UnlockChime.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalList.h"

namespace content {

namespace {

using Laurelite::Main::AchievementsControl;
using Laurelite::Main::AchievementsList;
using Laurelite::Other::AchievementElement;
using Laurelite::Other::AchievementsObserver;
using sb::Vec2;
using sb::Vec4;

// Used for both the row's layout and its background sprite, so the rounded plate is made for the
// height the row really has.
constexpr float kRowHeight = 88.0f;

// The layout is added at creation, which is why callers may dereference
// getComponent<sb::RectLayout>() without a null check when they move a pivot.
sb::GameObject& widgetObject(sb::World& world, const char* name, sb::GameObject& parent,
                             Vec2 anchor, Vec2 position, Vec2 size) {
  sb::GameObject& object = world.createObject(name, &parent);
  object.addComponent<sb::RectLayout>(anchor, position, size);
  return object;
}

// Leaves the colour at the component's default; callers that need another set it on the returned
// text.
sb::Text& label(sb::GameObject& object, const char* text, float size, sb::Anchor alignment) {
  auto& t = object.addComponent<sb::Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = alignment;
  return t;
}

// The list's row: background image, collect control, and the four children the list fills.
sb::Template rowTemplate() {
  return {
      "AchievementRow", [](sb::World& world, sb::GameObject& row) {
        auto& layout = row.addComponent<sb::RectLayout>();
        layout.size = {0.0f, kRowHeight};
        auto& plate = row.addComponent<sb::Image>();
        plate.color = {0.2f, 0.22f, 0.28f, 0.92f};
        // The list's width: the window's less its padding.
        plate.sprite = style::rounded({892.0f, kRowHeight});
        auto& element = row.addComponent<AchievementElement>();
        // The handler outlives this builder call, so it keeps a checked reference to the element
        // instead of a plain one.
        sb::Ref<AchievementElement> collect(element);
        row.addComponent<sb::Button>().onClick = [collect] {
          if (collect) collect->GetPrizes();
        };

        // Centred on x 48 and 64 wide, the icon covers 16 to 80, which leaves a gap of 16 before
        // the texts at 96.
        auto& icon = widgetObject(world, "icon", row, {0.0f, 0.5f}, {48.0f, 0.0f}, {64.0f, 64.0f});
        icon.getComponent<sb::RectLayout>()->pivot = {0.5f, 0.5f};
        // Touches pass through the icon, and through the prize image below, so a tap on either
        // still reaches the row's button.
        icon.addComponent<sb::Image>().touchTarget = false;

        auto& header =
            widgetObject(world, "header", row, {0.0f, 0.5f}, {96.0f, -16.0f}, {560.0f, 40.0f});
        header.getComponent<sb::RectLayout>()->pivot = {0.0f, 0.5f};
        label(header, "", 30.0f, sb::Anchor::MiddleLeft);

        auto& state =
            widgetObject(world, "state", row, {0.0f, 0.5f}, {96.0f, 20.0f}, {560.0f, 30.0f});
        state.getComponent<sb::RectLayout>()->pivot = {0.0f, 0.5f};
        label(state, "", 24.0f, sb::Anchor::MiddleLeft);

        auto& prize =
            widgetObject(world, "prize", row, {1.0f, 0.5f}, {-56.0f, -10.0f}, {52.0f, 52.0f});
        prize.addComponent<sb::Image>().touchTarget = false;
        auto& amount =
            widgetObject(world, "amount", prize, {0.5f, 1.0f}, {0.0f, 16.0f}, {140.0f, 24.0f});
        label(amount, "", 20.0f, sb::Anchor::MiddleCenter).color = {1.0f, 0.9f, 0.5f, 1.0f};
      }};
}

// A bare element with no layout, image or button, unlike the list's row. It goes to the control,
// while the list gets rowTemplate().
sb::Template elementTemplate() {
  return {"AchievementElement",
          [](sb::World&, sb::GameObject& root) { root.addComponent<AchievementElement>(); }};
}

// Slides the banner down into its strip as it fades in, holds it long enough to read, and
// lifts it away as it fades out.
std::shared_ptr<const sb::AnimationClip> fadeClip() {
  // Made on the first call and shared by later ones, hence const: a change for one user would show
  // for all.
  static const std::shared_ptr<const sb::AnimationClip> clip = [] {
    auto c = std::make_shared<sb::AnimationClip>();
    c->name = "Achievement_Fade";
    // Each path names a child of the animated object, and the empty path is the banner itself. The
    // banner's own alpha stops at the panel colour's value, so its backing stays as translucent as
    // the style asks, while its children reach full opacity.
    const std::pair<const char*, float> parts[] = {
        {"", style::kPanel.a}, {"Caption", 1.0f}, {"Info", 1.0f}, {"Slot", 1.0f}, {"Trophy", 1.0f}};
    // Fades in over 0.25 s, holds until 2.7 s, which gives 2.45 s to read, and is gone at 3.2 s.
    // The position track below shares these times, so movement and fade stay in step.
    for (const auto& [path, alpha] : parts)
      c->track(path, sb::AnimatedProperty::WidgetAlpha).keys = {{0.0f, sb::key(0.0f)},
                                                                {0.25f, sb::key(alpha)},
                                                                {2.7f, sb::key(alpha)},
                                                                {3.2f, sb::key(0.0f)}};
    c->track("", sb::AnimatedProperty::LocalPosition).keys = {
        {0.0f, sb::key(sb::Vec3(0.0f, -40.0f, 0.0f))},
        {0.25f, sb::key(sb::Vec3(0.0f))},
        {2.7f, sb::key(sb::Vec3(0.0f))},
        {3.2f, sb::key(sb::Vec3(0.0f, -30.0f, 0.0f))}};
    return c;
  }();
  return clip;
}

sb::GameObject& buildWindow(sb::World& world, sb::GameObject& canvas) {
  sb::GameObject& window = world.createObject("AchievementsWindow", &canvas);
  window.addComponent<sb::RectLayout>().stretch();
  window.addComponent<sb::Image>().color = {0.0f, 0.0f, 0.0f, 0.72f};  // takes stray touches

  sb::GameObject& panel =
      widgetObject(world, "Panel", window, {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 660.0f});
  style::panel(panel, {940.0f, 660.0f}, {style::kPanel.r, style::kPanel.g, style::kPanel.b, 0.97f});
  // A fade, not a slide: the window nearly fills a landscape screen.
  panel.addComponent<SlideIn>().from = {0.0f, 0.0f};

  auto& title = widgetObject(world, "Title", panel, {0.5f, 0.0f}, {0.0f, 44.0f}, {600.0f, 60.0f});
  label(title, "Achievements", 44.0f, sb::Anchor::MiddleCenter);

  // The click handler is given a reference to the window, not to this button, because it hides the
  // whole window before it loads the scene.
  sb::GameObject& close =
      widgetObject(world, "Close", panel, {1.0f, 0.0f}, {-60.0f, 44.0f}, {150.0f, 56.0f});
  auto& closePlate = close.addComponent<sb::Image>();
  closePlate.color = {0.8f, 0.22f, 0.22f, 1.0f};
  closePlate.sprite = style::rounded({150.0f, 56.0f});
  auto& closeLabel =
      widgetObject(world, "Label", close, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 56.0f});
  label(closeLabel, "Close", 28.0f, sb::Anchor::MiddleCenter);
  sb::Ref<sb::GameObject> windowRef(window);
  close.addComponent<PressLook>();
  close.addComponent<sb::Button>().onClick = [windowRef] {
    if (!windowRef) return;
    windowRef->setActive(false);
    // Scene 0 starts again so that the run's copy of the coin balance includes collected prizes.
    windowRef->world().loadScene(kRunScene);
  };

  sb::GameObject& grid = world.createObject("Grid", &panel);
  auto& gridLayout = grid.addComponent<sb::RectLayout>();
  // The stretch comes first, and the next two lines then replace its even margins. The size is
  // relative to the panel: 940 - 48 = 892 wide, matching the row's plate, and 660 - 128 = 532
  // high. Moving it down by 40 leaves the larger gap at the top, for the title and Close.
  gridLayout.stretch(24.0f);
  gridLayout.position = {0.0f, 40.0f};
  gridLayout.size = {-48.0f, -128.0f};
  grid.addComponent<sb::VerticalList>().spacing = 8.0f;

  auto& list = window.addComponent<AchievementsList>();
  list.rowTemplate = rowTemplate();
  list.achievementsGrid = grid;
  // Hidden only after the list has its template and grid, so both are in place when the window is
  // first shown.
  window.setActive(false);
  return window;
}

void buildBanner(sb::World& world, sb::GameObject& canvas) {
  // In the strip under the score (BannerSlot), its trophy in a gold slot of its own at the left.
  // At game over the score has gone and the panel starts below the strip, so an unlock at the
  // end of a run hides neither GAME OVER nor a button.
  const Vec2 size{520.0f, 60.0f};
  sb::GameObject& banner =
      widgetObject(world, "AchievementBanner", canvas, {0.5f, 0.0f}, {0.0f, 98.0f}, size);
  banner.setTag("Super");
  banner.addComponent<BannerSlot>();
  auto& back = style::panel(banner, size);
  // Zero alpha here and on the slot, trophy, caption and info matches the clip's first key, so the
  // banner is invisible until the fade raises it.
  back.color.a = 0.0f;

  sb::GameObject& slot = widgetObject(world, "Slot", banner, {0.0f, 0.5f}, {6.0f, 0.0f}, {48, 48});
  slot.getComponent<sb::RectLayout>()->pivot = {0.0f, 0.5f};
  style::panel(slot, {48, 48}, {style::kGold.r, style::kGold.g, style::kGold.b, 0.0f});
  // Parented to the banner and not to the slot, and renamed, so that the clip's path "Trophy"
  // finds it.
  sb::GameObject& trophy =
      style::iconAt(world, banner, style::Icon::Trophy, {0.0f, 0.5f}, {11.0f, 0.0f}, {38, 38});
  trophy.setName("Trophy");
  trophy.getComponent<sb::Image>()->color = {0.12f, 0.1f, 0.05f, 0.0f};

  // Shifted 28 right of centre: 440 wide in a banner of 520, it covers 68 to 508 and clears the
  // slot, which ends at 54.
  auto& caption =
      widgetObject(world, "Caption", banner, {0.5f, 0.0f}, {28.0f, 4.0f}, {440.0f, 18.0f});
  label(caption, "Achievement unlocked", 16.0f, sb::Anchor::MiddleCenter).color = {
      style::kGold.r, style::kGold.g, style::kGold.b, 0.0f};
  auto& info = widgetObject(world, "Info", banner, {0.5f, 1.0f}, {28.0f, -5.0f}, {440.0f, 30.0f});
  auto& infoText = label(info, "", 24.0f, sb::Anchor::MiddleCenter);
  infoText.color = {1.0f, 1.0f, 1.0f, 0.0f};

  banner.addComponent<sb::Animator>().addState("Achievement_Fade", fadeClip());
  auto& sound = banner.addComponent<sb::AudioSource>();
  sound.clip = unlockChime();
  auto& observer = banner.addComponent<AchievementsObserver>();
  observer.Info = infoText;
  observer.achievementUnlockSound = sound;
}

void buildOpenButton(sb::World& world, sb::GameObject& startScreen, sb::GameObject& window) {
  // Its own canvas, so that it goes with the start screen it sits on.
  sb::GameObject& layer = world.createObject("AchievementsButtonCanvas", &startScreen);
  // Below the main canvas's 20, so the open window covers this button.
  layer.addComponent<sb::Canvas>().sortOrder = 5;
  // The lower left corner: the top corners hold the drift and coin counters, and the pedals
  // that take this corner in a run only come on as the start screen goes.
  sb::GameObject& button = widgetObject(world, "AchievementsButton", layer, {0.0f, 1.0f},
                                        {24.0f, -24.0f}, {250.0f, 72.0f});
  // With the pivot at the button's own lower left corner, the offset is a margin of 24 from the
  // left and bottom edges.
  button.getComponent<sb::RectLayout>()->pivot = {0.0f, 1.0f};
  auto& plate = button.addComponent<sb::Image>();
  plate.color = style::kGold;
  plate.sprite = style::rounded({250.0f, 72.0f});
  style::iconAt(world, button, style::Icon::Trophy, {0.0f, 0.5f}, {10.0f, 0.0f}, {40, 40})
      .getComponent<sb::Image>()
      ->color = {0.12f, 0.1f, 0.05f, 1.0f};
  // Centred at 125 + 26 = 151, the label covers 56 to 246 of the button's 250 and leaves the left
  // end to the trophy.
  auto& text = widgetObject(world, "Label", button, {0.5f, 0.5f}, {26.0f, 0.0f}, {190.0f, 72.0f});
  label(text, "Achievements", 26.0f, sb::Anchor::MiddleCenter).color = {0.1f, 0.08f, 0.02f, 1.0f};
  auto& manager = button.addComponent<AchievementsManager>();
  manager.achievementWindow = window;
  sb::Ref<AchievementsManager> open(manager);
  button.addComponent<PressLook>();
  button.addComponent<sb::Button>().onClick = [open] {
    if (open) open->OpenAchievementWindow();
  };
}

}  // namespace

void buildAchievementsUi(sb::World& world, sb::GameObject& startScreen,
                         AchievementsControl& control) {
  sb::GameObject& canvas = world.createObject("AchievementsCanvas");
  canvas.addComponent<sb::Canvas>().sortOrder = 20;
  // Lives under the same canvas as the banner, so copies placed here share its sort order.
  sb::GameObject& copies = world.createObject("BannerCopies", &canvas);

  sb::GameObject& window = buildWindow(world, canvas);
  buildBanner(world, canvas);
  buildOpenButton(world, startScreen, window);

  control.elementTemplate = elementTemplate();
  control.achievementsGrid = copies;
}

}  // namespace content
