#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

// The car shop of scene 1. It sits on the platform that carries the 21 display cars (child i is
// car i, 6 units further along -x than car i-1) and slides that platform so the car shown stands
// at the viewing spot. It shows the car's ratings, rarity and type, sells it for coins or drift
// points and stores the player's choice for the next run.
class GalleryController : public sb::Component {
 public:
  static constexpr int kCars = 21;
  static constexpr float kSpacing = 6.0f;
  static constexpr float kTurnDegreesPerSecond = 50.0f;

  sb::Ref<sb::GameObject> Text;
  sb::Ref<sb::GameObject> CoinImage;
  sb::Ref<sb::GameObject> DriftImage;

 private:
  sb::Ref<sb::Text> ButtonText;

 public:
  sb::Ref<sb::GameObject> BuyButton;
  sb::Ref<sb::GameObject> SelectButton;
  sb::Ref<sb::GameObject> GalleryPannel;
  sb::Ref<sb::GameObject> Common, Legendaryy, Rare, Epic;
  sb::Ref<sb::GameObject> Drift, Race, Tuner, Sports;

  static sb::Ref<GalleryController> instance;

  std::int32_t SelectedCar = 0;
  sb::Vec3 temp{0.0f};
  // What each car costs (the fortune wheel pays an owned car's price in its place). Entry 21
  // belongs to no car.
  static constexpr std::array<std::int32_t, kCars + 1> kPrices = {
      0,      150000, 5000,  10000, 15000, 250000, 25000,  500000, 35000,  40000,  45000,
      750000, 60000,  70000, 80000, 90000, 100000, 125000, 150000, 175000, 200000, 225000};
  std::array<std::int32_t, kCars + 1> prizes = kPrices;
  std::array<bool, kCars + 1> owned = {true};
  std::array<std::int32_t, kCars> primes{};
  std::array<std::int32_t, kCars> acc = {1, 1, 3, 2, 3, 4, 4, 5, 5, 5, 5,
                                         5, 5, 6, 6, 5, 6, 6, 6, 6, 6};
  std::array<std::int32_t, kCars> top = {1, 1, 1, 2, 2, 3, 2, 4, 3, 4, 5,
                                         5, 5, 5, 5, 6, 6, 6, 6, 6, 6};
  std::array<std::int32_t, kCars> drift = {1, 4, 2, 1, 3, 4, 4, 5, 1, 2, 2,
                                           5, 5, 4, 4, 4, 4, 3, 3, 3, 2};
  std::array<std::int32_t, kCars> charisma = {1, 3, 2, 3, 1, 2, 3, 5, 5, 6, 5,
                                              5, 5, 5, 5, 6, 4, 6, 6, 6, 6};
  std::int32_t OwnedCars1 = 1;
  std::int32_t OwnedCars2 = 1;
  std::int32_t OwnedCars3 = 1;
  sb::Ref<sb::GameObject> DriftPoints;
  sb::Ref<sb::GameObject> Golds;

  // The four cars bought with drift points; every other car costs coins.
  static bool paidInDriftPoints(int car) { return car == 1 || car == 5 || car == 7 || car == 11; }

  void RightPressed();
  void LeftPressed();
  // A BUY the balance cannot pay; told whether the price is in drift points.
  std::function<void(bool driftPoints)> onShortOfMoney;
  void BuyCar();
  void SelectCar();
  void UptadeOwnedCars();
  void Attributes();
  void UptadeLegendary();
  void UptadePlatformPosition(bool right);
  void ResetLegendary();
  void ResetType();

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;

 private:
  void showButtonsFor(int car);
  void showBalances();
  void setLabel(const char* text);
};
