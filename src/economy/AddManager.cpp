#include "economy/AddManager.h"

#include <string>

#include "audio/BackGroundSound.h"
#include "content/Scenes.h"
#include "economy/FortuneWheel.h"
#include "economy/GalleryController.h"
#include "economy/PersistentKeys.h"
#include "platform/core/World.h"
#include "platform/store/Saturate.h"
#include "run/ScoreManager.h"
#include "run/UIScript.h"

sb::Ref<AddManager> AddManager::instance;

void AddManager::onCreate() {
  Id = SWITCHBACK_ADVERT_GAME_ID;
  adverts_ = world().system<sb::AdvertService>();
  if (instance) return;
  instance = this;
  if (adverts_) adverts_->addListener(*this, sb::Ref<sb::Object>(this));
  InitilizeAdd();
  world().keepAlive(gameObject());
  handBackUnfinishedTestDrive();
}

void AddManager::onStart() { keys::seed(store(), keys::Testing, keys::defaults::Testing); }

// A test drive normally ends at its game over. One the player quit before that still holds the
// borrowed car; the launch after gives the player's car 0 back, as that game over would have.
void AddManager::handBackUnfinishedTestDrive() {
  sb::Store& s = store();
  if (s.getInt(keys::Testing) != keys::kTestDriveOn) return;
  s.setInt(keys::SelectedCar, 0);
  s.setInt(keys::Testing, keys::defaults::Testing);
}

void AddManager::InitilizeAdd() {
  if (adverts_) adverts_->initialize(Id, false);
}

bool AddManager::show(std::string_view placement) {
  if (!adverts_ || !adverts_->isReady(placement)) return false;
  adverts_->show(placement);
  return true;
}

bool AddManager::ShowVideoAdd() { return show(kVideo); }

bool AddManager::ShowRewardVideoAdd() { return show(kRewardedVideo); }

void AddManager::onAdvertReady(std::string_view) {}

void AddManager::onAdvertError(std::string_view) { musicOn(); }

void AddManager::onAdvertStart(std::string_view) { musicOff(); }

void AddManager::onAdvertFinish(std::string_view placement, sb::AdvertResult result) {
  const bool paid = result == sb::AdvertResult::Finished ||
                    (result == sb::AdvertResult::Skipped && placement == kVideo);
  if (paid) reward(placement);
  musicOn();
}

void AddManager::reward(std::string_view placement) {
  sb::Store& s = store();
  if (placement == kVideo) {
    const int pickups = ScoreManager::instance ? ScoreManager::instance->temp_coin_score : 0;
    s.setInt(keys::Paracik, sb::saturatingAdd(s.getInt(keys::Paracik), pickups));
    if (UIScript* hud = UIScript::instance.get()) {
      if (hud->Add) hud->Add->setActive(false);
      // The balance on screen shows what the player now holds.
      if (hud->Coin_count) hud->Coin_count->text = std::to_string(s.getInt(keys::Paracik));
    }
    return;
  }
  if (placement != kRewardedVideo) return;
  if (world().sceneIndex() == content::kRunScene) {
    s.setInt(keys::wheelspin, sb::saturatingAdd(s.getInt(keys::wheelspin), 1));
    if (FortuneWheel::instance) FortuneWheel::instance->SpinCountPlus();
    return;
  }
  // The gallery: a test drive of the car shown, owned or not, for the next run.
  s.setInt(keys::SelectedCar,
           GalleryController::instance ? GalleryController::instance->SelectedCar : 0);
  s.setInt(keys::Testing, keys::kTestDriveOn);
  world().loadScene(content::kRunScene);
}

void AddManager::musicOn() {
  if (BackGroundSound::instance) BackGroundSound::instance->SoundOn();
}

void AddManager::musicOff() {
  if (BackGroundSound::instance) BackGroundSound::instance->SoundOff();
}
