/*
 * Runs the car shop on the stored balances and the packed ownership products. onStart loads them,
 * restores the stored car and slides the platform to it. The arrow handlers then move SelectedCar
 * and the platform one step together, so index and position stay matched. BuyCar and SelectCar act
 * on the car being browsed, and browsing alone leaves the stored choice unchanged. The owned flags
 * are a decoded copy of the three products, so a purchase has to reload and decode them again.
 */
#include "economy/GalleryController.h"

#include <algorithm>
#include <string>

#include "economy/PersistentKeys.h"
#include "economy/PrimeProductSet.h"

sb::Ref<GalleryController> GalleryController::instance;

namespace {

constexpr const char* kSelected = "  SELECTED";
constexpr const char* kSelect = "  SELECT";
constexpr int kPipsPerRow = 6;

const PrimeProductSet& ownedCars() {
  static const PrimeProductSet set(keys::OwnedCars);
  return set;
}

void show(const sb::Ref<sb::GameObject>& object, bool on) {
  if (object) object->setActive(on);
}

void writeNumber(const sb::Ref<sb::GameObject>& label, int value) {
  if (!label) return;
  if (auto* text = label->getComponent<sb::Text>()) text->text = std::to_string(value);
}

}  // namespace

void GalleryController::onCreate() {
  if (!instance) instance = this;
  std::copy(PrimeProductSet::kPrimes.begin(), PrimeProductSet::kPrimes.end(), primes.begin());
}

void GalleryController::onStart() {
  sb::Store& s = store();
  showBalances();

  // Must come before the read, which has no fallback for a missing key: a product of 0 is
  // divisible by every prime, so a new player would own all cars.
  ownedCars().seed(s);
  const auto stored = ownedCars().read(s);
  OwnedCars1 = stored[0];
  OwnedCars2 = stored[1];
  OwnedCars3 = stored[2];

  // A hand-edited save could name a car the platform does not carry.
  SelectedCar = std::clamp(s.getInt(keys::SelectedCar), 0, kCars - 1);
  temp = transform().position();
  // The cars stand along -x, so the platform moves along +x to bring one forward: car 4 shifts it
  // 24 units.
  temp.x += kSpacing * static_cast<float>(SelectedCar);
  transform().setPosition(temp);

  // Looked up before showButtonsFor, whose price and label writes are skipped while ButtonText is
  // null.
  if (Text) ButtonText = Text->getComponent<sb::Text>();
  UptadeOwnedCars();
  // The stored car is normally owned; it is not after a test drive the game was closed during,
  // and then the price must come with the right currency's icon, as after a step.
  showButtonsFor(SelectedCar);
  Attributes();
  UptadeLegendary();
}

void GalleryController::onLateUpdate() {
  if (SelectedCar < 0 || SelectedCar >= static_cast<int>(gameObject().childCount())) return;
  sb::Transform& car = gameObject().child(SelectedCar).transform();
  // Only the car on show turns; one that is scrolled away keeps the angle it had.
  const float angle = glm::radians(kTurnDegreesPerSecond * time().deltaTime);
  car.setLocalRotation(car.localRotation() * glm::angleAxis(angle, sb::Vec3(0.0f, 1.0f, 0.0f)));
}

void GalleryController::showButtonsFor(int car) {
  if (owned[car]) {
    show(BuyButton, false);
    show(SelectButton, true);
    // Compared with the stored choice, not the browsed index, so only the car chosen for driving
    // reads as selected.
    setLabel(store().getInt(keys::SelectedCar) == car ? kSelected : kSelect);
    show(CoinImage, false);
    show(DriftImage, false);
  } else {
    show(BuyButton, true);
    show(SelectButton, false);
    // The same text object carries the price here and the select label above, so each branch has
    // to rewrite it.
    if (ButtonText) ButtonText->text = std::to_string(prizes[car]);
    const bool driftPoints = paidInDriftPoints(car);
    show(DriftImage, driftPoints);
    show(CoinImage, !driftPoints);
  }
}

void GalleryController::RightPressed() {
  // The last step allowed is from 19 to 20; at car 20 a press only redraws the ratings and badges.
  if (SelectedCar <= kCars - 2) {
    ++SelectedCar;
    showButtonsFor(SelectedCar);
    UptadePlatformPosition(true);
  }
  Attributes();
  UptadeLegendary();
}

void GalleryController::LeftPressed() {
  if (SelectedCar > 0) {
    --SelectedCar;
    showButtonsFor(SelectedCar);
    UptadePlatformPosition(false);
  }
  Attributes();
  UptadeLegendary();
}

void GalleryController::BuyCar() {
  sb::Store& s = store();
  const int car = SelectedCar;
  // The buy button is hidden for owned cars; a second purchase would take the money again for
  // nothing.
  if (!owned[car]) {
    const char* balanceKey = paidInDriftPoints(car) ? keys::Driftcik : keys::Paracik;
    const std::int32_t balance = s.getInt(balanceKey);
    // Strictly more than the price, as the shop has always asked.
    if (balance > prizes[car] && ownedCars().add(s, car)) {
      show(SelectButton, true);
      show(BuyButton, false);
      show(paidInDriftPoints(car) ? DriftImage : CoinImage, false);
      setLabel(kSelect);
      // add changed one product in the store, and UptadeOwnedCars decodes these members, not the
      // store.
      const auto stored = ownedCars().read(s);
      OwnedCars1 = stored[0];
      OwnedCars2 = stored[1];
      OwnedCars3 = stored[2];
      s.setInt(balanceKey, balance - prizes[car]);
      UptadeOwnedCars();
    } else if (balance <= prizes[car] && onShortOfMoney) {
      onShortOfMoney(paidInDriftPoints(car));
    }
  }
  showBalances();
}

void GalleryController::SelectCar() {
  // The select button is only shown for owned cars; test drives of the others go through the
  // advert reward, not through here.
  if (!owned[SelectedCar]) return;
  sb::Store& s = store();
  // This is the index just below the chosen car, not the car chosen before: car 5 stores 4, and
  // car 0 stores 0.
  s.setInt(keys::PreviousCar, SelectedCar == 0 ? 0 : SelectedCar - 1);
  s.setInt(keys::SelectedCar, SelectedCar);
  setLabel(kSelected);
}

void GalleryController::UptadeOwnedCars() {
  // Flags are only ever set here, never cleared. decode starts at slot 1, so car 0 stays owned
  // through the array's initialiser.
  PrimeProductSet::decode({OwnedCars1, OwnedCars2, OwnedCars3},
                          [this](int slot) { owned[slot] = true; });
}

void GalleryController::Attributes() {
  if (!GalleryPannel) return;
  sb::GameObject& panel = *GalleryPannel;
  const int pips = std::min<int>(4 * kPipsPerRow, static_cast<int>(panel.childCount()));
  for (int i = 0; i < pips; ++i) panel.child(i).setActive(false);
  const int car = SelectedCar;
  const std::int32_t rows[4] = {acc[car], top[car], drift[car], charisma[car]};
  // Each rating lights pips from the start of its own row of six: car 1 has drift 4, so children
  // 12 to 15 light up. The clamp keeps a larger rating from spilling into the next row.
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < std::clamp(rows[row], 0, kPipsPerRow); ++i)
      if (const int pip = row * kPipsPerRow + i; pip < pips) panel.child(pip).setActive(true);
}

void GalleryController::UptadeLegendary() {
  const int car = SelectedCar;
  ResetLegendary();
  show(car < 5 ? Common : car < 10 ? Rare : car < 15 ? Epic : Legendaryy, true);
  ResetType();
  if (car == 0) return;
  // Cars 1 and 7 are tested before the ranges, which would otherwise class them as tuner and
  // sports.
  if (car == 1 || car == 7)
    show(Drift, true);
  else if (car <= 6)
    show(Tuner, true);
  else if (car <= 15)
    show(Sports, true);
  else
    show(Race, true);
}

void GalleryController::UptadePlatformPosition(bool right) {
  // Steps from temp, not from the transform, so temp must already hold the position onStart set.
  temp.x += right ? kSpacing : -kSpacing;
  transform().setPosition(temp);
}

void GalleryController::ResetLegendary() {
  show(Legendaryy, false);
  show(Common, false);
  show(Epic, false);
  show(Rare, false);
}

void GalleryController::ResetType() {
  show(Drift, false);
  show(Race, false);
  show(Tuner, false);
  show(Sports, false);
}

void GalleryController::showBalances() {
  writeNumber(Golds, store().getInt(keys::Paracik));
  writeNumber(DriftPoints, store().getInt(keys::Driftcik));
}

void GalleryController::setLabel(const char* text) {
  if (ButtonText) ButtonText->text = text;
}
