#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "achievements/main/Achievement.h"
#include "achievements/main/IObserver.h"
#include "achievements/main/ProgressAchievement.h"
#include "economy/PrimeProductSet.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace Laurelite::Main {

// Owns the achievement records while scene 0 runs: answers whether one is unlocked, unlocks and
// stores, pays prizes, counts progress and tells the observers. Once per launch its first run
// restores the records from the store and reloads scene 0, so that every component of the new
// scene sees the restored state from its first moment.
//
// Game code awards achievements through FinishTutorial's gateway, not through this class.
class AchievementsControl final : public sb::Component {
 public:
  static sb::Ref<AchievementsControl> Instance;

  // Designer values.
  sb::Template elementTemplate;  // builds an object carrying an AchievementElement
  std::string resourcesFolderPathWithAchievements = "Achievements";
  bool resetAllProgressAchievementsInStart = false;
  bool useMultipleAchievements = false;
  sb::Ref<sb::GameObject> achievementsGrid;
  float timeOfDestroying = 5.0f;

  // The stored products as read by the once-per-launch restore.
  std::int32_t OwnedAchiv1 = 0, OwnedAchiv2 = 0, OwnedAchiv3 = 0;
  std::int32_t CollectedAchiv1 = 0, CollectedAchiv2 = 0, CollectedAchiv3 = 0;

  const std::vector<std::shared_ptr<Achievement>>& GetAchievements() const { return achievements; }
  // Unlocked flag of the record at `count` in the array (a position; positions equal ids).
  bool ShowAchievementsState(std::int32_t count) const;

  void GetAchievement(std::int32_t idAchievement);  // unlocks and stores
  void GetAchievement(Achievement& achievement);    // unlocks only
  void GetAchievement(const std::string& headerAchievement);
  void GetPrizes(std::int32_t id);

  Achievement* FindAchievementByID(std::int32_t id) const;
  Achievement* FindAchievementByHeader(const std::string& header) const;

  // Unlock with a banner copy of the element template under the grid that fades itself in and
  // goes after timeOfDestroying seconds. Stores nothing.
  void GetAchievementWithBanner(Achievement& achievement);
  void GetAchievementWithBanner(const std::string& headerAchievement);
  void GetAchievementWithBanner(std::int32_t idAchievement);

  void AddProgressAchievement(ProgressAchievement& achievement, std::uint8_t count);
  void AddProgressAchievementByHeader(const std::string& headerAchievement, std::uint8_t count);
  void AddProgressAchievementByID(std::int32_t idAchievement, std::uint8_t count);

  virtual void AddObserver(IObserver& observer);
  virtual void RemoveObserver(IObserver& observer);
  virtual void Notify(sb::GameObject* achievement, std::int32_t idAchievement,
                      bool callForProgress);

  // The object passed to observers: a hidden copy of elementTemplate made at creation.
  sb::GameObject* elementObject() const { return element_.get(); }

  // What GetPrizes pays for an id: coins into "Paracik" or spins into "wheelspin".
  struct Prize {
    enum class Kind { Nothing, Coins, Spins } kind = Kind::Nothing;
    std::int32_t amount = 0;
  };
  static Prize PrizeOf(std::int32_t id);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  struct Observer {
    IObserver* observer;
    sb::Ref<sb::Object> alive;  // set when the observer is an engine object
    bool isObject;
  };

  void UnlockAchievement(Achievement& achievement);
  void UptadeOwnedAchiv();
  void UptadeCollectedAchiv();
  void ResetAllProgress();
  void makeElementObject();
  bool firstTime() const;
  void clearFirstTime();

  std::vector<Observer> observers;
  std::vector<std::shared_ptr<Achievement>> achievements;
  sb::Ref<sb::GameObject> element_;
};

}  // namespace Laurelite::Main
