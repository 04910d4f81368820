/*
 * Builds the advert's object tree once, hidden, and hands HouseAdvert references to the parts it
 * works with. The root carries the AddManager, the canvas and the HouseAdvert; the panel below it
 * holds the artwork, clock, reward line, progress bar and skip button. Control comes back through
 * the skip button, which calls HouseAdvert::Skip. Positions are offsets from an anchor given as a
 * fraction of the parent, with y growing downwards.
 */
#include "content/AdvertScreen.h"

#include "content/AdvertNames.h"
#include "content/Widgets.h"
#include "economy/AddManager.h"
#include "economy/HouseAdvert.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprites.h"

namespace content {
namespace {

using sb::Vec2;
using sb::Vec4;
using widgets::at;
using widgets::image;
using widgets::kGold;
using widgets::label;

// Shared by the bar's track and HouseAdvert's progressWidth, so that a full bar ends where its
// track does.
constexpr float kBarWidth = 900.0f;

// The advert is for the game itself: its title over a stretch of road at dusk, what it offers,
// and the time left.
void buildArtwork(sb::World& world, sb::GameObject& panel) {
  // Far wider than the rest of the layout, so the band still reaches both sides on a wide screen.
  // The pivot at its top edge makes it hang down from the top of the panel.
  sb::GameObject& sky = at(world, "Dusk", panel, {0.5f, 0.0f}, {0, 0}, {4000, 300});
  sky.getComponent<sb::RectLayout>()->pivot = {0.5f, 0.0f};
  image(sky, {0.23f, 0.25f, 0.56f, 1.0f});
  sb::GameObject& road = at(world, "Road", panel, {0.5f, 1.0f}, {0, -150}, {4000, 120});
  image(road, {0.24f, 0.25f, 0.31f, 1.0f});
  // Thirteen dashes, 80 wide and 160 apart, so each gap is as long as a dash; their centres run
  // from -960 to 960 about the middle of the road.
  for (int i = -6; i <= 6; ++i)
    image(at(world, "Dash", road, {0.5f, 0.5f}, {i * 160.0f, 0}, {80, 10}),
          {0.95f, 0.95f, 0.95f, 1});
  // Static, so the sprite is made on the first build and reused when a later scene builds its own
  // copy; the other sprites here work the same way.
  static const auto sun = sb::circleSprite(128);
  image(at(world, "Sun", panel, {0.5f, 0.0f}, {-470, 120}, {130, 130}), {0.94f, 0.54f, 0.36f, 1},
        sun);

  label(at(world, "AdTitle", panel, {0.5f, 0.5f}, {0, -150}, {1000, 130}), "SWITCHBACK", 120.0f,
        sb::Anchor::MiddleCenter, kGold);
  label(at(world, "AdTagline", panel, {0.5f, 0.5f}, {0, -50}, {1000, 50}), "Drift the endless road",
        44.0f, sb::Anchor::MiddleCenter, sb::Vec4(1.0f));
  static const auto chip = sb::roundedRectSprite(120, 28, 12);
  const char* offers[] = {"21 CARS", "FORTUNE WHEEL", "DAY & NIGHT"};
  // Centres fall at -300, 0 and 300; with badges 260 wide that leaves 40 between neighbours. A
  // fourth offer would need a new loop bound and a new centring offset.
  for (int i = 0; i < 3; ++i) {
    sb::GameObject& badge =
        at(world, "AdChip", panel, {0.5f, 0.5f}, {(i - 1) * 300.0f, 40}, {260, 60});
    image(badge, {0.07f, 0.08f, 0.12f, 0.75f}, chip);
    label(badge, offers[i], 28.0f, sb::Anchor::MiddleCenter, {0.35f, 0.9f, 1.0f, 1.0f});
  }
  static const auto tag = sb::roundedRectSprite(48, 28, 8);
  sb::GameObject& ad = at(world, "AdTag", panel, {0.0f, 0.0f}, {70, 40}, {84, 44});
  image(ad, {1.0f, 0.84f, 0.25f, 1.0f}, tag);
  label(ad, "AD", 28.0f, sb::Anchor::MiddleCenter, {0.08f, 0.08f, 0.1f, 1.0f});
}

}  // namespace

void buildAdvertBridge(sb::World& world) {
  sb::GameObject& root = world.createObject(advert::kBridge);
  auto& bridge = root.addComponent<AddManager>();
  // A high sort order, to put this canvas above those of the scene.
  root.addComponent<sb::Canvas>().sortOrder = 1000;
  auto& screen = root.addComponent<HouseAdvert>();
  screen.bridge = bridge;

  sb::GameObject& panel = world.createObject(advert::kScreen, &root);
  panel.addComponent<sb::RectLayout>().stretch();
  // Takes every touch while the advert runs: nothing under it can be pressed.
  panel.addComponent<sb::Image>().color = {0.09f, 0.1f, 0.22f, 1.0f};
  buildArtwork(world, panel);

  static const auto round = sb::circleSprite(96);
  sb::GameObject& clock = at(world, "AdClock", panel, {1.0f, 0.0f}, {-70, 62}, {84, 84});
  image(clock, {0.07f, 0.08f, 0.12f, 0.8f}, round);
  screen.countdown = label(clock, "5", 44.0f, sb::Anchor::MiddleCenter, sb::Vec4(1.0f));
  screen.reward = label(at(world, "AdReward", panel, {0.5f, 1.0f}, {0, -76}, {1000, 40}), "", 28.0f,
                        sb::Anchor::MiddleCenter, {0.85f, 0.88f, 0.95f, 1.0f});
  sb::GameObject& track = at(world, "AdBar", panel, {0.5f, 1.0f}, {0, -36}, {kBarWidth, 12});
  image(track, {1.0f, 1.0f, 1.0f, 0.18f});
  // Starts with no width, anchored to the left end of the track; HouseAdvert gets it as
  // `progress`, along with the width of a full bar.
  sb::GameObject& fill = at(world, "AdBarFill", track, {0.0f, 0.5f}, {0, 0}, {0, 12});
  image(fill, kGold);
  screen.progress = fill;
  screen.progressWidth = kBarWidth;

  sb::GameObject& skip = widgets::button(world, panel,
                                         {advert::kSkipButton,
                                          "Skip \u25B6",
                                          {1.0f, 1.0f},
                                          {-110, -110},
                                          {180, 64},
                                          {0.07f, 0.08f, 0.12f, 0.85f},
                                          30.0f,
                                          {}},
                                         {}, {}, widgets::call(screen, &HouseAdvert::Skip));
  // Switched off separately from the panel, so showing the panel does not bring the button with
  // it; HouseAdvert holds the reference needed to turn it on.
  skip.setActive(false);
  screen.skipButton = skip;
  screen.panel = panel;
  // Only the panel is hidden. The root stays active with the bridge and HouseAdvert on it, and the
  // panel can be shown again through `screen.panel`.
  panel.setActive(false);
}

}  // namespace content
