// Scene 1, the car gallery, driven by pointer presses on its buttons as a player would press
// them: stepping through the cars, buying with either balance, selecting, and the run in scene 0
// that follows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/GalleryNames.h"
#include "content/cars/Cars.h"
#include "economy/GalleryController.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/ui/Text.h"
#include "vehicle/CarSelect.h"

namespace {

namespace names = content::gallery;

// Opens the gallery scene on a chosen store and gives the tests a player's view of it: taps on
// widgets, and what is shown or written on them. Each test builds its own, so purchases and
// selections do not carry over.
struct Gallery {
  sbtest::TestWorld t;

  // Keys to store before the gallery opens, as earlier runs would have left them.
  explicit Gallery(std::initializer_list<std::pair<const char*, int>> stored = {}) {
    // The keys go in before the scene loads, because the controller takes its starting car and
    // owned cars from the store as it opens.
    for (const auto& [key, value] : stored) t.store().setInt(key, value);
    t.loadScene(content::kGalleryScene);
    t.stepFrames(1);
  }

  GalleryController& shop() { return *GalleryController::instance; }
  // The controller's own references reach the widgets it hides; the rest are always shown.
  sb::GameObject& object(const std::string& name) {
    GalleryController& c = shop();
    const std::pair<const char*, sb::Ref<sb::GameObject>*> held[] = {
        {names::kBuyButton, &c.BuyButton},
        {names::kSelectButton, &c.SelectButton},
        {"CoinImage", &c.CoinImage},
        {"DriftImage", &c.DriftImage},
        {"GalleryPannel", &c.GalleryPannel},
        {"Common", &c.Common},
        {"Rare", &c.Rare},
        {"Epic", &c.Epic},
        {"Legendaryy", &c.Legendaryy},
        {"Drift", &c.Drift},
        {"Race", &c.Race},
        {"Tuner", &c.Tuner},
        {"Sports", &c.Sports}};
    // `name` is a std::string, so this compares the text and not the pointers.
    for (const auto& [key, ref] : held)
      if (name == key) return **ref;
    sb::GameObject* found = t.world.find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Uses activeInHierarchy, so a widget under a hidden parent counts as hidden even if its own
  // flag is set.
  bool shown(const char* name) { return object(name).activeInHierarchy(); }
  std::string text(const char* name) { return object(name).getComponent<sb::Text>()->text; }
  std::string buttonLabel() { return text(names::kButtonLabel); }

  // A press and a release over the widget's middle, a frame apart: a tap on it.
  void click(const char* name, int times = 1) {
    for (int i = 0; i < times; ++i) tapAt(t.centerOf(object(name)));
  }
  // Takes a point rather than a widget, so a test can press the same spot again after another
  // button has taken it over.
  void tapAt(sb::Vec2 at) {
    t.world.input().queuePointerDown(0, at);
    t.stepFrames(1);
    t.world.input().queuePointerUp(0, at);
    t.stepFrames(1);
  }
  // Presses an arrow until the wanted car is reached. `car` must be from 0 to 20: the arrows stop
  // at the ends, so the loop would never finish for a car outside the row.
  void stepTo(int car) {
    while (shop().SelectedCar < car) click(names::kRightArrow);
    while (shop().SelectedCar > car) click(names::kLeftArrow);
  }
  int store(const char* key) { return t.store().getInt(key); }

  // Lit pips of one row of the rating panel (0 acceleration, 1 top speed, 2 drift, 3 charisma).
  int pips(int row) {
    // The panel's first 24 children are the pips, six to a row, so the drift row (2) is children
    // 12 to 17. This counts the lit ones and does not check that they are next to each other.
    sb::GameObject& panel = object("GalleryPannel");
    int lit = 0;
    for (int i = 0; i < 6; ++i)
      lit += panel.child(static_cast<std::size_t>(row * 6 + i)).activeSelf();
    return lit;
  }
  std::vector<std::string> labelsShown() {
    std::vector<std::string> out;
    // Rarities come before types in this list, and the result keeps that order. The tests rely on
    // it: the first label is the rarity, and the second, if there is one, the type.
    for (const char* name :
         {"Common", "Rare", "Epic", "Legendaryy", "Drift", "Race", "Tuner", "Sports"})
      if (shown(name)) out.emplace_back(name);
    return out;
  }
  float platformX() { return object(names::kPlatform).transform().position().x; }
};

TEST(CarGallery, AFreshInstallOpensOnCarZeroSelectedAndOneStepShowsTheFirstDriftCar) {
  Gallery g;
  EXPECT_EQ(g.shop().SelectedCar, 0);
  EXPECT_TRUE(g.shown(names::kSelectButton));
  EXPECT_FALSE(g.shown(names::kBuyButton));
  EXPECT_EQ(g.buttonLabel(), "  SELECTED");
  EXPECT_EQ(g.labelsShown(), std::vector<std::string>{"Common"});
  // Each key holds a product of primes, one prime for each car owned in its group. An empty group
  // must be 1, since a stored 0 would stay 0 whatever was multiplied into it. Car 0 is owned
  // without appearing in a product.
  for (const char* key : keys::OwnedCars) EXPECT_EQ(g.store(key), 1) << key << " not seeded";

  g.click(names::kRightArrow);
  EXPECT_EQ(g.shop().SelectedCar, 1);
  EXPECT_TRUE(g.shown(names::kBuyButton));
  EXPECT_FALSE(g.shown(names::kSelectButton));
  EXPECT_EQ(g.buttonLabel(), "150000");
  EXPECT_TRUE(g.shown("DriftImage"));
  EXPECT_FALSE(g.shown("CoinImage"));
  // The parentheses around the vectors keep the commas inside the braces from being read as extra
  // macro arguments.
  EXPECT_EQ((std::vector<int>{g.pips(0), g.pips(1), g.pips(2), g.pips(3)}),
            (std::vector<int>{1, 1, 4, 3}));
  EXPECT_EQ(g.labelsShown(), (std::vector<std::string>{"Common", "Drift"}));

  g.click(names::kRightArrow);
  EXPECT_EQ(g.buttonLabel(), "5000");
  EXPECT_TRUE(g.shown("CoinImage"));
  EXPECT_FALSE(g.shown("DriftImage"));
}

// One attempt to buy `car` with the given balances, and the store expected afterwards.
// `productAfter` is the group's key: car 2 is the prime 3 of group 0, car 11 the prime 7 of group
// 1 and car 20 the prime 13 of group 2. A refused purchase leaves it at 1.
struct Purchase {
  const char* name;
  int car;
  int coins, driftPoints;
  bool bought;
  int coinsAfter, driftPointsAfter;
  int group;  // which owned-car key the car lives in
  int productAfter;
};

class CarGalleryPurchase : public testing::TestWithParam<Purchase> {};

TEST_P(CarGalleryPurchase, TakesThePriceOnlyFromABalanceAboveIt) {
  const Purchase& p = GetParam();
  Gallery g({{keys::Paracik, p.coins}, {keys::Driftcik, p.driftPoints}});
  g.stepTo(p.car);
  // Read before the press, because a successful purchase replaces the price with the select label.
  const std::string price = g.buttonLabel();
  g.click(names::kBuyButton);

  EXPECT_EQ(g.store(keys::Paracik), p.coinsAfter);
  EXPECT_EQ(g.store(keys::Driftcik), p.driftPointsAfter);
  EXPECT_EQ(g.store(keys::OwnedCars[p.group]), p.productAfter);
  EXPECT_EQ(g.shop().owned[p.car], p.bought);
  EXPECT_EQ(g.shown(names::kSelectButton), p.bought);
  EXPECT_EQ(g.shown(names::kBuyButton), !p.bought);
  EXPECT_EQ(g.buttonLabel(), p.bought ? "  SELECT" : price);
  // The balance labels are refreshed either way.
  EXPECT_EQ(g.text("Golds"), std::to_string(p.coinsAfter));
  EXPECT_EQ(g.text("DriftPoints"), std::to_string(p.driftPointsAfter));
  if (p.bought) {
    EXPECT_FALSE(g.shown("CoinImage"));
    EXPECT_FALSE(g.shown("DriftImage"));
  }
}

// The balance must exceed the price: 5000 coins do not buy the 5000 car, while 5001 do and leave
// 1. Each car takes one currency only, so a million coins leave drift car 1 unsold. The row names
// become test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Balances, CarGalleryPurchase,
    testing::Values(Purchase{"CoinsEqualToThePrice", 2, 5000, 0, false, 5000, 0, 0, 1},
                    Purchase{"OneCoinMore", 2, 5001, 0, true, 1, 0, 0, 3},
                    Purchase{"DriftPointsForCar11", 11, 900, 800000, true, 900, 50000, 1, 7},
                    Purchase{"DriftPointsEqualToThePrice", 11, 0, 750000, false, 0, 750000, 1, 1},
                    Purchase{"CoinsDoNotPayForADriftCar", 1, 1000000, 10, false, 1000000, 10, 0, 1},
                    Purchase{"DriftPointsDoNotPayForACoinCar", 4, 10, 1000000, false, 10, 1000000,
                             0, 1},
                    Purchase{"FirstCarOfTheLastGroup", 15, 90001, 0, true, 1, 0, 2, 2},
                    Purchase{"LastCar", 20, 250000, 0, true, 50000, 0, 2, 13}),
    [](const testing::TestParamInfo<Purchase>& p) { return p.param.name; });

TEST(CarGallery, ASecondTapOnTheBuyButtonSelectsTheCarInsteadOfPayingAgain) {
  Gallery g({{keys::Paracik, 20000}});
  g.stepTo(2);
  // Measured once, before the purchase hides this button, so that both taps land on the same spot.
  const sb::Vec2 buy = g.t.centerOf(g.object(names::kBuyButton));
  g.tapAt(buy);
  ASSERT_EQ(g.store(keys::Paracik), 15000);
  // The select button took the buy button's place.
  g.tapAt(buy);
  EXPECT_EQ(g.store(keys::Paracik), 15000);
  // The product is 3, the prime of car 2. Paying twice would have multiplied it to 9 and taken
  // another 5000 coins.
  EXPECT_EQ(g.store(keys::OwnedCars[0]), 3);
  EXPECT_EQ(g.store(keys::SelectedCar), 2);
  EXPECT_EQ(g.buttonLabel(), "  SELECTED");
  // And a purchase of an owned car reached some other way takes nothing either.
  g.shop().BuyCar();
  EXPECT_EQ(g.store(keys::Paracik), 15000);
  EXPECT_EQ(g.store(keys::OwnedCars[0]), 3);
}

TEST(CarGallery, SelectingStoresTheCarAndTheOneBeforeItAndTheLabelFollowsTheStoredChoice) {
  Gallery g({{keys::Paracik, 100000}});
  g.stepTo(9);
  g.click(names::kBuyButton);
  ASSERT_EQ(g.buttonLabel(), "  SELECT");
  g.click(names::kSelectButton);
  EXPECT_EQ(g.store(keys::SelectedCar), 9);
  // The key gets the index below the selected car, not the car selected earlier, which was 0 here.
  EXPECT_EQ(g.store(keys::PreviousCar), 8);
  EXPECT_EQ(g.buttonLabel(), "  SELECTED");

  g.click(names::kLeftArrow);
  EXPECT_EQ(g.buttonLabel(), "35000");  // car 8, not owned
  g.click(names::kRightArrow);
  EXPECT_EQ(g.buttonLabel(), "  SELECTED");
  g.stepTo(0);
  EXPECT_EQ(g.buttonLabel(), "  SELECT");
  g.click(names::kSelectButton);
  EXPECT_EQ(g.store(keys::SelectedCar), 0);
  // Car 0 has no car below it, so the stored value stays at 0 and does not become -1.
  EXPECT_EQ(g.store(keys::PreviousCar), 0);
}

TEST(CarGallery, AnUnownedCarCannotBeSelected) {
  Gallery g({{keys::Paracik, 100}});
  g.stepTo(3);
  // Where the select button would be, a player finds the buy button, and 100 coins buy nothing.
  g.click(names::kBuyButton);
  EXPECT_FALSE(g.shop().owned[3]);
  // Calls the controller directly, past the hidden button, so the refusal has to come from
  // SelectCar itself.
  g.shop().SelectCar();
  EXPECT_EQ(g.store(keys::SelectedCar), 0);
  EXPECT_EQ(g.store(keys::Paracik), 100);
}

// A stored starting car, the presses to make (all the right ones first, then the left ones) and
// the car that should be shown at the end.
struct Steps {
  const char* name;
  int storedCar;
  int rightPresses, leftPresses;
  int carAfter;
};

class CarGalleryStepping : public testing::TestWithParam<Steps> {};

TEST_P(CarGalleryStepping, TheArrowsStopAtTheEndsAndThePlatformFollowsTheCarShown) {
  const Steps& s = GetParam();
  Gallery g({{keys::SelectedCar, s.storedCar}});
  // The platform starts with car 0 at the viewing spot, the origin.
  EXPECT_FLOAT_EQ(g.platformX(), 6.0f * static_cast<float>(std::min(s.storedCar, 20)));
  g.click(names::kRightArrow, s.rightPresses);
  g.click(names::kLeftArrow, s.leftPresses);
  EXPECT_EQ(g.shop().SelectedCar, s.carAfter);
  // The platform moves 6 units for each car, so car 7 is shown with the platform at x = 42.
  EXPECT_FLOAT_EQ(g.platformX(), 6.0f * static_cast<float>(s.carAfter));
  EXPECT_EQ(g.store(keys::SelectedCar), s.storedCar) << "stepping changed the stored choice";
  // The car at the viewing spot is the one shown.
  sb::GameObject& shown = g.object(names::kPlatform).child(static_cast<std::size_t>(s.carAfter));
  // The cars are spaced the opposite way to the platform's movement: with the platform at 42, car
  // 7 sits 42 units back from it and so ends up at the origin.
  EXPECT_NEAR(shown.transform().position().x, 0.0f, 1e-3f);
}

// Presses past an end are ignored, not saved up: 25 to the right stop at car 20, and 25 to the
// left then stop at car 0. A stored 40 opens on car 20, so one left press gives 19, while the
// store still says 40.
INSTANTIATE_TEST_SUITE_P(Ends, CarGalleryStepping,
                         testing::Values(Steps{"LeftOfCarZero", 0, 0, 2, 0},
                                         Steps{"OpensOnCarSeven", 7, 0, 0, 7},
                                         Steps{"RightOfTheLastCar", 19, 3, 0, 20},
                                         Steps{"AcrossTheRowAndBack", 0, 25, 25, 0},
                                         Steps{"AHandEditedCarBeyondTheRow", 40, 0, 1, 19}),
                         [](const testing::TestParamInfo<Steps>& p) { return p.param.name; });

TEST(CarGallery, APressBeyondTheLastCarStillShowsItsRatingsAndLabels) {
  Gallery g({{keys::SelectedCar, 20}});
  g.object("Common").setActive(true);  // stale, as a scene might leave it
  // The car cannot change here, so this checks that a press at the end of the row still redraws
  // the panel and clears the stale label.
  g.click(names::kRightArrow);
  EXPECT_EQ(g.labelsShown(), (std::vector<std::string>{"Legendaryy", "Race"}));
  EXPECT_EQ(g.pips(2), 2);
  // Opening on a car the player does not own (a test drive cut short) prices it in coins.
  EXPECT_EQ(g.buttonLabel(), "200000");
  EXPECT_TRUE(g.shown("CoinImage"));
}

TEST(CarGallery, EveryCarShowsItsRatingsRarityAndTypeAndTheRunCarsMatchTheirRatings) {
  Gallery g;
  const char* rarity[] = {"Common", "Rare", "Epic", "Legendaryy"};
  for (int car = 0; car < content::kCarCount; ++car) {
    // All the cars are visited in one gallery, so a pip or label that a step failed to turn off
    // would show up on the next car.
    g.stepTo(car);
    SCOPED_TRACE("car " + std::to_string(car));
    const GalleryController& shop = g.shop();
    EXPECT_EQ(
        (std::vector<int>{g.pips(0), g.pips(1), g.pips(2), g.pips(3)}),
        (std::vector<int>{shop.acc[car], shop.top[car], shop.drift[car], shop.charisma[car]}));
    // The gallery and the run keep these ratings in separate tables, so a change to one must be
    // made in the other.
    EXPECT_EQ(content::carDesign(car).acc, shop.acc[car]);
    EXPECT_EQ(content::carDesign(car).top, shop.top[car]);
    const std::vector<std::string> labels = g.labelsShown();
    ASSERT_FALSE(labels.empty());
    // Five cars to a rarity: 0 to 4, 5 to 9, 10 to 14, then the rest. Car 20 would give index 4,
    // past the end of the array, so it is held at 3.
    EXPECT_EQ(labels[0], rarity[car / 5 < 4 ? car / 5 : 3]);
    // Car 0 shows its rarity alone; each of the others has exactly one type label as well.
    EXPECT_EQ(labels.size(), car == 0 ? 1u : 2u);
  }
  g.stepTo(15);
  EXPECT_EQ(g.labelsShown(), (std::vector<std::string>{"Legendaryy", "Sports"}));
  g.stepTo(7);
  EXPECT_EQ(g.labelsShown(), (std::vector<std::string>{"Rare", "Drift"}));
  g.stepTo(6);
  EXPECT_EQ(g.labelsShown(), (std::vector<std::string>{"Rare", "Tuner"}));
}

TEST(CarGallery, StoredProductsDecodeIntoOwnedCars) {
  // 14 is 2 times 7, which gives cars 1 and 4 of the first group. The 5 in the second group is car
  // 10, and the 2 in the third is car 15. Car 0 is owned whatever the products say.
  Gallery g({{keys::OwnedCars[0], 14}, {keys::OwnedCars[1], 5}, {keys::OwnedCars[2], 2}});
  std::vector<int> owned;
  for (int car = 0; car < content::kCarCount; ++car)
    if (g.shop().owned[car]) owned.push_back(car);
  EXPECT_EQ(owned, (std::vector<int>{0, 1, 4, 10, 15}));
  for (int car : {1, 4, 10, 15}) {
    g.stepTo(car);
    EXPECT_TRUE(g.shown(names::kSelectButton)) << car;
    EXPECT_EQ(g.buttonLabel(), "  SELECT") << car;
  }
  g.stepTo(8);  // prime 2 of the second group, which holds only 5
  EXPECT_TRUE(g.shown(names::kBuyButton));
}

TEST(CarGallery, OnlyTheCarShownTurns) {
  Gallery g;
  // Moves on to car 1, so the test also shows that the turning follows the arrows and is not tied
  // to the car the gallery opened on.
  g.click(names::kRightArrow);
  sb::GameObject& platform = g.object(names::kPlatform);
  const sb::Quat before1 = platform.child(1).transform().localRotation();
  const sb::Quat before2 = platform.child(2).transform().localRotation();
  g.t.stepSeconds(1.0);
  // Undoing the starting rotation leaves only what was turned during the second, whatever way the
  // car faced before. The shown car should make 50 degrees and its neighbour none.
  const sb::Quat turn = glm::inverse(before1) * platform.child(1).transform().localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 50.0f, 1.0f);
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before2) *
                                      platform.child(2).transform().localRotation())),
              0.0f, 1e-3f);
}

TEST(CarGallery, TheCarBoughtAndSelectedIsTheOneTheNextRunDrives) {
  // The tutorial is stored as finished so that scene 0 opens on a normal run. The 6000 coins cover
  // car 2 at 5000 and leave the 1000 checked at the end.
  Gallery g({{keys::Paracik, 6000}, {keys::Tutorial, keys::kTutorialFinished}});
  g.stepTo(2);
  g.click(names::kBuyButton);
  g.click(names::kSelectButton);
  g.click(names::kBackButton);
  // Gives the change of scene a few frames to take place before CarSelect is looked up.
  g.t.stepFrames(3);
  ASSERT_TRUE(CarSelect::instance) << "BACK did not lead to scene 0";
  CarSelect& cars = *CarSelect::instance;
  EXPECT_EQ(cars.selected_car, 2);
  for (int car = 0; car < content::kCarCount; ++car)
    EXPECT_EQ(cars.CarArray[car]->activeSelf(), car == 2) << "car " << car;
  EXPECT_EQ(g.store(keys::Paracik), 1000);
}

}  // namespace
