#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdvertService.h"

namespace sb {

// How every advert of a launch ends. Watch is what a player meets: the advert runs its length
// and finishes, unless the player skips a placement that may be skipped. The others are for
// scripted runs and tests: Finish plays each advert to its end, Skip ends each as skipped and
// Fail as failed soon after it starts, and None never has an advert ready.
enum class AdvertOutcome { Watch, Finish, Skip, Fail, None };

struct LocalAdvertSettings {
  AdvertOutcome outcome = AdvertOutcome::Watch;
  float loadSeconds = 1.5f;       // from initialising, and after each advert, until ready
  float lengthSeconds = 5.0f;     // an advert's running time
  float skipAfterSeconds = 2.0f;  // when a skippable placement offers its skip
  float failAfterSeconds = 0.5f;
};

// The house advert service: adverts for the game itself, drawn by the game over everything
// while one runs. It has two placements, "video", which the player may skip, and
// "rewardedVideo", which must be watched to the end. Times count real (unscaled) seconds, and
// while an advert runs every sound of the world is held. Listeners are told at the service's
// stage at the start of a frame, never inside the call that asked for an advert.
class LocalAdvertService : public AdvertService {
 public:
  explicit LocalAdvertService(LocalAdvertSettings settings = {}) : settings_(settings) {}

  void initialize(std::string_view gameId, bool testMode) override;
  void addListener(AdvertListener& listener, Ref<Object> alive) override;
  bool isReady(std::string_view placement) const override;
  void show(std::string_view placement) override;

  // The advert on screen, for the game to draw: its placement (empty when none runs), the
  // seconds left, and whether the player may skip it now.
  const std::string& showing() const { return showing_; }
  float secondsLeft() const { return left_; }
  bool canSkip() const;
  // The player's skip; does nothing unless canSkip.
  void skip();

  int initializations() const { return initializations_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  std::size_t listenerCount() const;
  const LocalAdvertSettings& settings() const { return settings_; }
  // How the adverts from now on end (tests choose each outcome).
  void setOutcome(AdvertOutcome outcome) { settings_.outcome = outcome; }

  void beginFrame(World& world) override;

 private:
  enum class Stage { Idle, Loading, Ready, Starting, Running };
  struct Listener {
    AdvertListener* listener;
    Ref<Object> alive;
  };

  static bool skippable(std::string_view placement);
  static bool known(std::string_view placement);
  void end(World& world, AdvertResult result);
  template <class Call>
  void tell(Call&& call);

  LocalAdvertSettings settings_;
  std::vector<Listener> listeners_;
  Stage stage_ = Stage::Idle;
  std::string gameId_;
  bool testMode_ = false;
  int initializations_ = 0;
  float loadLeft_ = 0.0f;
  std::string showing_;
  float left_ = 0.0f;
  float ran_ = 0.0f;
  bool skipAsked_ = false;
  std::vector<std::string> errors_;
};

}  // namespace sb
