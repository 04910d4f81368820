#pragma once

// Every key the game keeps in the persistent store, named once. No other file spells a key.
// Values are 32-bit signed integers; a missing key reads 0.
namespace keys {

inline constexpr const char* Paracik = "Paracik";          // coin balance
inline constexpr const char* Driftcik = "Driftcik";        // drift-point balance
inline constexpr const char* SelectedCar = "SelectedCar";  // gallery index 0..20 of the car driven
inline constexpr const char* PreviousCar = "PreviousCar";  // car hidden at run start
inline constexpr const char* Testing = "Testing";          // 1 during a test drive, -1 otherwise
inline constexpr const char* wheelspin = "wheelspin";      // fortune-wheel spins held

// Prime-product sets, three groups each.
inline constexpr const char* OwnedCars[3] = {"OwnedCars1", "OwnedCars2", "OwnedCars3"};
inline constexpr const char* OwnedAchiv[3] = {"OwnedAchiv1", "OwnedAchiv2", "OwnedAchiv3"};
inline constexpr const char* CollectedAchiv[3] = {"CollectedAchiv1", "CollectedAchiv2",
                                                  "CollectedAchiv3"};

inline constexpr const char* Tutorial = "Tutorial";        // 2 once the tutorial is finished
inline constexpr const char* highScore = "highScore";      // best score, absent before a game over
inline constexpr const char* score = "score";              // score of the current or last run
inline constexpr const char* total = "total";              // platforms passed over all runs
inline constexpr const char* isNight = "isNight";          // 1 while night lighting is on
inline constexpr const char* choosensong = "choosensong";  // music track 1..4
inline constexpr const char* music = "music";              // seeded, never read
inline constexpr const char* sfx = "sfx";                  // sound effects 1 on, 0 off
inline constexpr const char* dailyBest = "dailyBest";      // best score on the daily road...
inline constexpr const char* dailyDate = "dailyDate";      // ...of this day, as 20261224
inline constexpr const char* fps = "fps";                  // 1 shows the frame-time overlay

// The value the seeding components store when a key is missing.
namespace defaults {
inline constexpr int Paracik = 0;
inline constexpr int Driftcik = 0;
inline constexpr int SelectedCar = 0;
inline constexpr int PreviousCar = 0;
inline constexpr int Testing = -1;
inline constexpr int wheelspin = 3;
inline constexpr int emptySet = 1;
inline constexpr int Tutorial = 1;
inline constexpr int total = 300;
inline constexpr int isNight = 0;
inline constexpr int choosensong = 3;
inline constexpr int music = 0;
inline constexpr int sfx = 1;
}  // namespace defaults

// Value of "Tutorial" once the player has finished the tutorial.
inline constexpr int kTutorialFinished = 2;
// Value of "Testing" while a test drive is under way.
inline constexpr int kTestDriveOn = 1;

}  // namespace keys

#include "platform/store/Store.h"

namespace keys {
// Lazy seeding: a key is written only when the store does not hold it yet.
inline void seed(sb::Store& store, const char* key, int value) {
  if (!store.hasKey(key)) store.setInt(key, value);
}
}  // namespace keys
