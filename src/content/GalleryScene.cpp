/*
 * Assembles the car gallery: a lit stage, a sliding platform that carries the cars, and a canvas
 * of widgets around the car on show. GalleryController is the hub, so the platform is built first.
 * The builders for balances, ratings, tags and buttons then store the objects they make in its
 * fields, and the arrow, buy and select buttons call its methods through a checked reference.
 * Widgets that share one spot, such as the tags and the currency icons, start hidden, so that they
 * do not show on top of each other.
 */
#include <string>
#include <vector>

#include "content/AdvertNames.h"
#include "content/AdvertScreen.h"
#include "content/GalleryNames.h"
#include "content/Notice.h"
#include "content/PausePanel.h"
#include "content/SceneFade.h"
#include "content/Scenes.h"
#include "content/ScreenSounds.h"
#include "content/Style.h"
#include "content/Widgets.h"
#include "content/cars/Cars.h"
#include "economy/AddManager.h"
#include "economy/AdvertOffer.h"
#include "economy/GalleryCarName.h"
#include "economy/GalleryController.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Sprites.h"
#include "run/SceneManagerScript.h"

namespace content {

// Scene 1, the car gallery. The controller sits on the platform that carries the cars, so that
// moving its own object slides the row; the canvas comes after it and hands it its widgets.
namespace {

using sb::Vec2;
using sb::Vec3;
using sb::Vec4;
using widgets::at;
using widgets::kGold;
using widgets::label;

// One blue for everything to do with drift: the balance badge, the rating row, the type tag and
// the price icon, so a change here recolours them together.
constexpr Vec4 kDriftBlue{0.35f, 0.85f, 1.0f, 1.0f};
constexpr Vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};
constexpr Vec4 kChip{0.07f, 0.08f, 0.12f, 0.6f};
// The viewing spot: car 0 stands here when the platform is at its scene position.
const Vec3 kViewingSpot{0.0f, 0.0f, 0.0f};
// The car's root rides above its wheels' lowest reach, as it does on the road.
constexpr float kCarHeight = 0.8f;

// Sets up what stays still while the row slides: render settings, camera, sun and turntable.
// Without a renderer in the world only the settings are skipped; the objects are still created.
void buildStage(sb::World& world) {
  if (auto* renderer = world.system<sb::Renderer>()) {
    renderer->settings.ambientColor = {0.40f, 0.40f, 0.46f};
    renderer->settings.backgroundColor = {0.13f, 0.14f, 0.19f};
    renderer->settings.fog = true;
    // Fog and background share one colour, so the far end of the row dissolves into the backdrop
    // instead of stopping at a visible edge; change both together. The car on show stands about
    // 8.3 units from the eye, short of the 12 where the fog begins.
    renderer->settings.fogColor = {0.13f, 0.14f, 0.19f};
    renderer->settings.fogStart = 12.0f;
    renderer->settings.fogEnd = 34.0f;
  }
  sb::GameObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  // From +z the row's later cars, further along -x, stand to the right of the one shown, where
  // the right arrow fetches them from.
  const Vec3 eye = kViewingSpot + Vec3(0.0f, 2.9f, 8.0f);
  // Aimed a little above the floor, at the body of the car. From the eye that is 2.2 down over 8
  // forward, a tilt of about 15 degrees.
  const Vec3 look = kViewingSpot + Vec3(0.0f, 0.7f, 0.0f);
  camera.transform().setPositionAndRotation(
      eye, glm::quatLookAtLH(glm::normalize(look - eye), Vec3(0, 1, 0)));
  camera.addComponent<sb::Camera>().fieldOfView = 45.0f;
  sb::GameObject& sun = world.createObject("Sun");
  sun.transform().setRotation(sb::eulerDegrees(50.0f, 205.0f, 0.0f));
  sun.addComponent<sb::Light>().intensity = 1.0f;

  // The turntable marks the viewing spot; the platform slides beneath it.
  static const auto turntable = sb::cylinderMesh(2.7f, 0.06f, 48);
  sb::GameObject& spot = world.createObject("Turntable");
  spot.transform().setPosition(kViewingSpot + Vec3(0.0f, 0.03f, 0.0f));
  spot.addComponent<sb::MeshRenderer>(turntable, Vec4(0.55f, 0.57f, 0.64f, 1.0f));
}

// Creates the sliding row and returns its controller for the canvas builders to fill. Cars are
// placed at world positions worked out from the platform's own, while the deck is placed locally,
// so both follow if the viewing spot is moved.
GalleryController& buildPlatform(sb::World& world) {
  sb::GameObject& platform = world.createObject(gallery::kPlatform);
  platform.transform().setPosition(kViewingSpot);
  auto& controller = platform.addComponent<GalleryController>();
  // Children 0..20 are the cars, in gallery order, car i 6·i along -x.
  for (int i = 0; i < kCarCount; ++i)
    world.instantiate(carTemplate(i, true),
                      platform.transform().position() +
                          Vec3(-GalleryController::kSpacing * static_cast<float>(i), kCarHeight, 0),
                      sb::eulerDegrees(0.0f, 210.0f, 0.0f), &platform);
  // One full spacing for each car, so the deck reaches half a spacing past the first and the last.
  // With 21 cars at spacing 6 it is 126 long.
  const float length = GalleryController::kSpacing * static_cast<float>(kCarCount);
  static const auto deck = sb::boxMesh({length, 0.3f, 4.2f});
  // Created after the cars, so that it comes behind them among the platform's children and the
  // cars keep indices 0 to 20.
  sb::GameObject& floor = world.createObject("Deck", &platform);
  // Centres the deck under the row: half of 126 - 6 puts it at x -60, midway between car 0 at 0
  // and car 20 at -120. Half its thickness down brings its top level with the platform's origin.
  floor.transform().setLocalPosition(
      {-0.5f * (length - GalleryController::kSpacing), -0.15f, 0.0f});
  floor.addComponent<sb::MeshRenderer>(deck, Vec4(0.24f, 0.25f, 0.3f, 1.0f));
  return controller;
}

// The sprite is made on the first call and kept in a function static, so the returned reference
// stays valid and the round badges share one image.
const std::shared_ptr<const sb::Sprite>& roundSprite() {
  static const auto sprite = sb::circleSprite(64);
  return sprite;
}
const std::shared_ptr<const sb::Sprite>& chipSprite() {
  static const auto sprite = sb::roundedRectSprite(96, 32, 12);
  return sprite;
}

// With no sprite argument the image gets an empty pointer, so only its colour is set.
sb::Image& image(sb::GameObject& object, Vec4 color,
                 const std::shared_ptr<const sb::Sprite>& sprite = {}) {
  auto& img = object.addComponent<sb::Image>();
  img.color = color;
  img.sprite = sprite;
  // These images are decoration. The drift badge made through here lies over the buy button and
  // must not take the press meant for it.
  img.touchTarget = false;
  return img;
}

// A currency badge: the game's one coin, or the drift points' blue disc with its letter.
sb::GameObject& badge(sb::World& world, const char* name, sb::GameObject& parent, Vec2 anchor,
                      Vec2 position, Vec4 color, const char* letter) {
  // The first letter picks the branch, so letter must not be null. 'C' gives the coin icon and
  // leaves color unused; any other letter is drawn on a disc of the given colour. The coin is
  // renamed, so that both kinds of badge carry the name the caller asked for.
  if (letter[0] == 'C') {
    sb::GameObject& coin =
        style::iconAt(world, parent, style::Icon::Coin, anchor, position, {44, 44});
    coin.setName(name);
    return coin;
  }
  sb::GameObject& icon = at(world, name, parent, anchor, position, {40, 40});
  image(icon, color, roundSprite());
  label(icon, letter, 26.0f, sb::Anchor::MiddleCenter, kInk);
  return icon;
}

// Builds both currency chips from one table. The controller receives the number object, not the
// chip around it, and each number reads "0" until something else sets it.
void buildBalances(sb::World& world, sb::GameObject& canvas, GalleryController& gallery) {
  struct Row {
    const char* name;
    const char* icon;
    const char* letter;
    Vec4 color;
    float y;
    // A pointer to member lets the one loop fill a different controller field for each row.
    sb::Ref<sb::GameObject> GalleryController::*field;
  };
  // The y values are 64 apart and the chips 56 high, which leaves a gap of 8 between them. A third
  // currency would go at 156.
  const Row rows[] = {
      {"Golds", "GoldsIcon", "C", kGold, 28, &GalleryController::Golds},
      {"DriftPoints", "DriftPointsIcon", "D", kDriftBlue, 92, &GalleryController::DriftPoints}};
  for (const Row& row : rows) {
    sb::GameObject& chip = at(world, "BalanceChip", canvas, {1.0f, 0.0f}, {-150, row.y}, {260, 56});
    style::panel(chip, {260, 56});
    badge(world, row.icon, chip, {0.0f, 0.5f}, {32, 0}, row.color, row.letter);
    sb::GameObject& count = at(world, row.name, chip, {1.0f, 0.5f}, {-24, 0}, {170, 50});
    label(count, "0", 34.0f, sb::Anchor::MiddleRight, {1, 1, 1, 1}).bold = true;
    // For the first row this amounts to gallery.Golds = count.
    gallery.*row.field = count;
  }
}

// Draws the rating grid twice in the same places: 24 dim slots on the card, then 24 coloured pips
// on a panel over it. Hiding a coloured pip therefore uncovers its dim slot. Only the coloured
// panel is handed to the controller.
void buildRatings(sb::World& world, sb::GameObject& canvas, GalleryController& gallery) {
  static constexpr const char* kRows[] = {"ACCELERATION", "TOP SPEED", "DRIFT", "CHARISMA"};
  static const auto pip = sb::roundedRectSprite(32, 20, 6);
  static const auto cardSprite = sb::roundedRectSprite(380, 330, 24);
  // Hung from the top, under the header: on a tall screen the car sits lower, in the middle.
  sb::GameObject& card = at(world, "Ratings", canvas, {0.0f, 0.0f}, {30, 185}, {380, 330});
  image(card, kChip, cardSprite);
  // The dim slots and the row names lie under the panel, so a rating reads as so many of six.
  auto slot = [&](sb::GameObject& parent, int row, int i) -> sb::GameObject& {
    // Steps of 52 across and 72 down; pips 44 wide leave gaps of 8. Row 1, pip 2 lands at x 34 +
    // 104 = 138 and y 70 + 72 = 142. Both layers go through this lambda, so they cannot drift
    // apart.
    return at(world, "Pip", parent, {0.0f, 0.0f},
              {34.0f + 52.0f * static_cast<float>(i), 70.0f + 72.0f * static_cast<float>(row)},
              {44, 22});
  };
  for (int row = 0; row < 4; ++row) {
    label(at(world, "RatingName", card, {0.0f, 0.0f}, {34, 36.0f + 72.0f * static_cast<float>(row)},
             {320, 30}),
          kRows[row], 22.0f, sb::Anchor::MiddleLeft, {0.8f, 0.82f, 0.9f, 1});
    for (int i = 0; i < 6; ++i) image(slot(card, row, i), {1, 1, 1, 0.14f}, pip);
  }
  sb::GameObject& panel = world.createObject("GalleryPannel", &card);
  // The panel must cover the card exactly, since slot() measures from its parent's upper left
  // corner; any other size or place would shift the coloured pips off the dim ones.
  panel.addComponent<sb::RectLayout>().stretch();
  static constexpr Vec4 kRowColors[] = {
      {1.0f, 0.55f, 0.2f, 1}, {1.0f, 0.3f, 0.3f, 1}, kDriftBlue, {0.75f, 0.5f, 1.0f, 1}};
  // All pips share one name, so their order is what tells them apart: they are the panel's only
  // children, row by row, and row r, pip i is child 6r + i. The third pip of TOP SPEED is child 8.
  // Keep this nesting of the loops and add nothing to the panel ahead of them.
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 6; ++i) image(slot(panel, row, i), kRowColors[row], pip);
  gallery.GalleryPannel = panel;
}

// Makes two sets of four tags, rarity and type, and gives each tag its own controller field.
// Within a set the tags lie on the same spot, so no more than one should be active at a time.
void buildLabels(sb::World& world, sb::GameObject& canvas, GalleryController& gallery) {
  struct Tag {
    const char* name;
    const char* text;
    Vec4 color;
    sb::Ref<sb::GameObject> GalleryController::*field;
  };
  const Tag rarities[] = {{"Common", "COMMON", {0.8f, 0.82f, 0.86f, 1}, &GalleryController::Common},
                          {"Rare", "RARE", {0.35f, 0.65f, 1.0f, 1}, &GalleryController::Rare},
                          {"Epic", "EPIC", {0.75f, 0.45f, 1.0f, 1}, &GalleryController::Epic},
                          {"Legendaryy", "LEGENDARY", kGold, &GalleryController::Legendaryy}};
  const Tag types[] = {{"Drift", "DRIFT", kDriftBlue, &GalleryController::Drift},
                       {"Race", "RACE", {1.0f, 0.4f, 0.35f, 1}, &GalleryController::Race},
                       {"Tuner", "TUNER", {0.5f, 0.9f, 0.45f, 1}, &GalleryController::Tuner},
                       {"Sports", "SPORTS", {1.0f, 0.65f, 0.25f, 1}, &GalleryController::Sports}};
  // Takes a reference to an array of exactly four, so a set with another number of tags will not
  // compile until this is changed too.
  auto place = [&](const Tag(&tags)[4], float x) {
    for (const Tag& tag : tags) {
      sb::GameObject& chip = at(world, tag.name, canvas, {0.5f, 0.0f}, {x, 176}, {190, 44});
      image(chip, kChip, chipSprite());
      label(chip, tag.text, 28.0f, sb::Anchor::MiddleCenter, tag.color);
      // All start hidden; left active, the four would be drawn over one another.
      chip.setActive(false);
      gallery.*tag.field = chip;
    }
  };
  // The sets are centred 200 apart and the tags are 190 wide, so a rarity and a type stand side by
  // side with 10 between them.
  place(rarities, -100);
  place(types, 100);
}

// Builds the bottom row and the objects laid over it. Buy and select share a place, a size and the
// Enter key, so only one of them should be active at a time; select is the one left on here.
void buildButtons(sb::World& world, sb::GameObject& canvas, GalleryController& gallery) {
  using sb::Key;
  const sb::Ref<GalleryController> shop(gallery);
  // Turns a controller method into a button callback. The reference is copied into the callback,
  // which outlives this function, and is tested at each press, so a press after the controller has
  // gone does nothing.
  auto call = [shop](void (GalleryController::*operation)()) {
    return [shop, operation] {
      if (shop) ((*shop).*operation)();
    };
  };
  const Vec2 bottom{0.5f, 1.0f};
  sb::GameObject& buy = widgets::button(world, canvas,
                                        {gallery::kBuyButton,
                                         "",
                                         bottom,
                                         {0, -70},
                                         {300, 84},
                                         {0.16f, 0.62f, 0.3f, 0.95f},
                                         30.0f,
                                         {Key::Enter}},
                                        {}, {}, call(&GalleryController::BuyCar));
  sb::GameObject& select = widgets::button(world, canvas,
                                           {gallery::kSelectButton,
                                            "",
                                            bottom,
                                            {0, -70},
                                            {300, 84},
                                            {0.2f, 0.42f, 0.85f, 0.95f},
                                            30.0f,
                                            {Key::Enter}},
                                           {}, {}, call(&GalleryController::SelectCar));
  // Hidden only after its callback and key are set up, so switching it on later needs no further
  // wiring.
  buy.setActive(false);
  gallery.BuyButton = buy;
  gallery.SelectButton = select;

  // One label serves both buttons and lies over them; the price shares it with a currency icon.
  sb::GameObject& text = at(world, gallery::kButtonLabel, canvas, bottom, {0, -82}, {240, 60});
  label(text, "", 38.0f, sb::Anchor::MiddleCenter, {1, 1, 1, 1}).bold = true;
  gallery.Text = text;
  sb::GameObject& coin = badge(world, "CoinImage", canvas, bottom, {-112, -92}, kGold, "C");
  sb::GameObject& driftIcon =
      badge(world, "DriftImage", canvas, bottom, {-112, -92}, kDriftBlue, "D");
  // Both icons occupy the same spot beside the price, so they start hidden and at most one should
  // be shown.
  coin.setActive(false);
  driftIcon.setActive(false);
  gallery.CoinImage = coin;
  gallery.DriftImage = driftIcon;

  // Over the price, saying why BUY did nothing.
  sb::GameObject& notice = at(world, gallery::kShortOfMoney, canvas, bottom, {0, -162}, {420, 56});
  style::panel(notice, {420, 56});
  label(notice, "", 30.0f, sb::Anchor::MiddleCenter, {1.0f, 0.42f, 0.36f, 1.0f});
  const sb::Ref<Notice> noticeRef(notice.addComponent<Notice>());
  notice.setActive(false);
  // The flag chooses the currency named in the message. Notice and sound are checked separately,
  // so the refusal is still heard if the notice has gone. The sounds are looked up at call time
  // rather than captured.
  gallery.onShortOfMoney = [noticeRef](bool driftPoints) {
    if (noticeRef) noticeRef->show(driftPoints ? "not enough drift points" : "not enough coins");
    if (ScreenSounds::instance) ScreenSounds::instance->refused();
  };

  const Vec4 arrowColor{0.1f, 0.11f, 0.16f, 0.75f};
  // The arrow buttons have empty captions because the icon set into each of them takes the
  // caption's place. Each one answers to an arrow key and a letter key as well as a press.
  style::iconIn(world,
                widgets::button(world, canvas,
                                {gallery::kLeftArrow,
                                 "",
                                 bottom,
                                 {-230, -70},
                                 {110, 84},
                                 arrowColor,
                                 56.0f,
                                 {Key::Left, Key::A}},
                                {}, {}, call(&GalleryController::LeftPressed)),
                style::Icon::ArrowLeft, 0.55f);
  style::iconIn(world,
                widgets::button(world, canvas,
                                {gallery::kRightArrow,
                                 "",
                                 bottom,
                                 {230, -70},
                                 {110, 84},
                                 arrowColor,
                                 56.0f,
                                 {Key::Right, Key::D}},
                                {}, {}, call(&GalleryController::RightPressed)),
                style::Icon::ArrowRight, 0.55f);
  // The scene switcher sits on the canvas, above the button that calls it, and the callback keeps
  // a checked reference to it.
  const sb::Ref<SceneManagerScript> scenes(canvas.addComponent<SceneManagerScript>());
  widgets::button(world, canvas,
                  {gallery::kBackButton,
                   "BACK",
                   {0.0f, 1.0f},
                   {130, -70},
                   {200, 76},
                   arrowColor,
                   34.0f,
                   {Key::Escape}},
                  {}, {}, [scenes] {
                    if (scenes) scenes->GoToEndlessMode();
                  });
}

// A rewarded video lends the car shown, owned or not, for one run; offered for cars not owned.
void buildTestDrive(sb::World& world, sb::GameObject& canvas) {
  // The holder exists to carry the AdvertOffer: with the component on the parent, the button can
  // be switched off without the component going inactive along with it.
  sb::GameObject& holder = at(world, "TestDrive", canvas, {1.0f, 1.0f}, {-40, -70}, {320, 76});
  sb::GameObject& button = widgets::button(world, holder,
                                           {advert::kTestDrive,
                                            "\u25B6 Test drive: video",
                                            {0.5f, 0.5f},
                                            {0, 0},
                                            {320, 76},
                                            {0.55f, 0.3f, 0.85f, 0.95f},
                                            28.0f,
                                            {}},
                                           {}, {}, [] {
                                             // Looked up at press time; with no manager the press
                                             // does nothing. The callback only asks for the video
                                             // and grants nothing itself.
                                             if (AddManager::instance)
                                               AddManager::instance->ShowRewardVideoAdd();
                                           });
  auto& offer = holder.addComponent<AdvertOffer>();
  offer.placement = AddManager::kRewardedVideo;
  offer.button = button;
  offer.onlyForCarsNotOwned = true;
}

}  // namespace

// The controller must exist before the canvas builders, which write straight into it. Balances,
// ratings, labels and buttons each fill different fields, so dropping one of these calls leaves
// its fields unset.
void buildGalleryScene(sb::World& world) {
  buildStage(world);
  GalleryController& gallery = buildPlatform(world);

  sb::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<sb::Canvas>();
  canvas.addComponent<ScreenSounds>();
  label(at(world, "GalleryTitle", canvas, {0.5f, 0.0f}, {0, 50}, {700, 80}), "GARAGE", 64.0f,
        sb::Anchor::MiddleCenter, kGold);
  sb::GameObject& name = at(world, "CarName", canvas, {0.5f, 0.0f}, {0, 118}, {700, 56});
  auto& carName = name.addComponent<GalleryCarName>();
  // Names are stored by the same index as the cars on the platform, so names[i] belongs to car i.
  // Both loops run to kCarCount and must keep the same order.
  for (int i = 0; i < kCarCount; ++i) carName.names.emplace_back(carDesign(i).name);
  // Starts on car 0, the one standing at the viewing spot when the scene opens.
  carName.label = label(name, carDesign(0).name, 40.0f);

  buildBalances(world, canvas, gallery);
  buildRatings(world, canvas, gallery);
  buildLabels(world, canvas, gallery);
  buildButtons(world, canvas, gallery);
  buildTestDrive(world, canvas);
  fadeIntoScene(world);
  buildAdvertBridge(world);
  buildFrameRate(world);
}

}  // namespace content
