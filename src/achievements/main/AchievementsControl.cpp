/*
 * Keeps the live flags in the records and a lasting copy in the store, as one set for unlocked ids
 * and one for collected prizes. onCreate loads the records that onStart then fills from the stored
 * sets. The GetAchievement and banner calls all meet in UnlockAchievement, which sets the flag and
 * notifies the observers, but of these only GetAchievement by id also writes to the store.
 * GetPrizes does the same for collected prizes and then adds the payment to the player's balance.
 */
#include "achievements/main/AchievementsControl.h"

#include <algorithm>
#include <limits>

#include "achievements/other/AchievementElement.h"
#include "audio/BackGroundSound.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "platform/assets/Assets.h"
#include "platform/core/World.h"
#include "platform/store/Saturate.h"

namespace Laurelite::Main {

sb::Ref<AchievementsControl> AchievementsControl::Instance;

namespace {

// Built on first use and handed the store at each call, so one object serves every instance of the
// control.
const PrimeProductSet& ownedSet() {
  static const PrimeProductSet set(keys::OwnedAchiv);
  return set;
}
const PrimeProductSet& collectedSet() {
  static const PrimeProductSet set(keys::CollectedAchiv);
  return set;
}

// Ids 0..19 have a slot in the stored sets; 20 and beyond live in memory only.
bool stored(std::int32_t id) { return id >= 0 && id + 1 < PrimeProductSet::kSlots; }

void addTo(sb::Store& store, const char* key, std::int32_t amount) {
  store.setInt(key, sb::saturatingAdd(store.getInt(key), amount));
}

}  // namespace

AchievementsControl::Prize AchievementsControl::PrizeOf(std::int32_t id) {
  using K = Prize::Kind;
  static constexpr Prize kPrizes[] = {
      {K::Coins, 500},    {K::Coins, 500},    {K::Coins, 750},    {K::Coins, 1000},
      {K::Coins, 1000},   {K::Coins, 3000},   {K::Coins, 5000},   {K::Spins, 1},
      {K::Coins, 10000},  {K::Coins, 10000},  {K::Coins, 10000},  {K::Coins, 10000},
      {K::Spins, 3},      {K::Coins, 20000},  {K::Spins, 5},      {K::Coins, 50000},
      {K::Coins, 100000}, {K::Coins, 100000}, {K::Coins, 150000}, {K::Coins, 200000}};
  // The table has 20 entries indexed directly by id, so this check keeps the index in range, and
  // the table must grow if kSlots does. Id 7 gives one spin, id 12 gives three, and id 20 gives
  // Nothing with amount 0.
  if (!stored(id)) return {};
  return kPrizes[id];
}

void AchievementsControl::onCreate() {
  // A later control does not displace one that already holds the slot.
  if (!Instance) Instance = this;
  achievements = sb::assetsOf(world()).loadAll<Achievement>(resourcesFolderPathWithAchievements);
  // Clears the flags in memory; the stored sets stay as they are.
  if (resetAllProgressAchievementsInStart) ResetAllProgress();
  makeElementObject();
  if (element_)
    if (auto* element = element_->getComponent<Other::AchievementElement>())
      element->SetAnimationState(useMultipleAchievements);
}

void AchievementsControl::makeElementObject() {
  if (!elementTemplate) return;
  // Kept hidden so that its components never run: it stands for the template in notifications.
  sb::GameObject& holder = world().createObject("AchievementElementTemplate", &gameObject());
  // Has to come before the copy is made, because a copy placed under an active parent could start
  // running.
  holder.setActive(false);
  element_ =
      world().instantiate(elementTemplate, sb::Vec3(0.0f), elementTemplate.rotation, &holder);
}

// The music player lives for the whole launch, so its flag tells the launch's first load of
// scene 0 from the reload that follows the restore, and from every later one.
bool AchievementsControl::firstTime() const {
  // With no music player this is false, so nothing is restored and no reload follows.
  return BackGroundSound::instance && BackGroundSound::instance->first_time;
}
void AchievementsControl::clearFirstTime() {
  if (BackGroundSound::instance) BackGroundSound::instance->first_time = false;
}

void AchievementsControl::onStart() {
  sb::Store& s = store();
  // Seeding happens on every load, ahead of the early return, so the reads below see the seeded
  // values.
  ownedSet().seed(s);
  collectedSet().seed(s);
  if (!firstTime()) return;
  OwnedAchiv1 = s.getInt(keys::OwnedAchiv[0]);
  OwnedAchiv2 = s.getInt(keys::OwnedAchiv[1]);
  OwnedAchiv3 = s.getInt(keys::OwnedAchiv[2]);
  CollectedAchiv1 = s.getInt(keys::CollectedAchiv[0]);
  CollectedAchiv2 = s.getInt(keys::CollectedAchiv[1]);
  CollectedAchiv3 = s.getInt(keys::CollectedAchiv[2]);
  // Both decoding steps work from the fields filled above, not from the store.
  UptadeOwnedAchiv();
  UptadeCollectedAchiv();
  // The flag must drop before the reload. The new scene's control runs onStart as well, and would
  // otherwise restore and reload again without end.
  clearFirstTime();
  world().loadScene(content::kRunScene);
}

void AchievementsControl::UptadeOwnedAchiv() {
  // Slots count from 1 and ids from 0, so slot 8 is id 7. A slot without a record is passed over.
  // The flag is set directly, so observers hear nothing of a restore.
  PrimeProductSet::decode({OwnedAchiv1, OwnedAchiv2, OwnedAchiv3}, [this](int slot) {
    if (Achievement* a = FindAchievementByID(slot - 1)) a->SetState(true);
  });
}

void AchievementsControl::UptadeCollectedAchiv() {
  PrimeProductSet::decode({CollectedAchiv1, CollectedAchiv2, CollectedAchiv3}, [this](int slot) {
    if (Achievement* a = FindAchievementByID(slot - 1)) a->SetPrizeCOllected(true);
  });
}

void AchievementsControl::ResetAllProgress() {
  for (const auto& a : achievements) a->Reset();
}

bool AchievementsControl::ShowAchievementsState(std::int32_t count) const {
  // A position outside the array reads as locked. The lookup goes by position while GetAchievement
  // searches by id, so the two agree only as long as the record with id 4 sits at position 4.
  if (count < 0 || static_cast<std::size_t>(count) >= achievements.size()) return false;
  return achievements[count]->GetState();
}

void AchievementsControl::GetAchievement(std::int32_t idAchievement) {
  Achievement* a = FindAchievementByID(idAchievement);
  if (!a) return;
  // The call goes on to the store even when the record was unlocked already, so a record unlocked
  // by a path that stores nothing is still saved here.
  UnlockAchievement(*a);
  // A repeated call leaves the product as it is, so a careless caller cannot grow it.
  if (stored(idAchievement)) ownedSet().add(store(), idAchievement + 1);
}

void AchievementsControl::GetAchievement(Achievement& achievement) {
  UnlockAchievement(achievement);
}

void AchievementsControl::GetAchievement(const std::string& headerAchievement) {
  if (Achievement* a = FindAchievementByHeader(headerAchievement)) UnlockAchievement(*a);
}

void AchievementsControl::UnlockAchievement(Achievement& achievement) {
  // Keeps observers from being told twice about the same unlock.
  if (achievement.GetState()) return;
  if (auto* progress = dynamic_cast<ProgressAchievement*>(&achievement)) progress->AddProgress(100);
  // Set whatever the counter has reached, so a progress record ends up unlocked too.
  achievement.SetState(true);
  Notify(element_.get(), achievement.GetID(), false);
}

void AchievementsControl::GetPrizes(std::int32_t id) {
  Achievement* a = FindAchievementByID(id);
  if (!a) return;
  // Paying twice would hand out money for nothing; the rows already refuse, this makes sure.
  const bool alreadyPaid = a->GetPrizeCOllected();
  // The old value has to be read before this line, or every prize would look as if it had been
  // paid.
  a->SetPrizeCOllected(true);
  // Ids from 20 up get the flag in memory, but no notice and no payment.
  if (!stored(id) || alreadyPaid) return;
  sb::Store& s = store();
  collectedSet().add(s, id + 1);
  // Observers are told before the payment, so one that reads the balance in its callback sees the
  // old amount.
  Notify(element_.get(), id, false);
  const Prize prize = PrizeOf(id);
  if (prize.kind == Prize::Kind::Coins) addTo(s, keys::Paracik, prize.amount);
  if (prize.kind == Prize::Kind::Spins) addTo(s, keys::wheelspin, prize.amount);
}

Achievement* AchievementsControl::FindAchievementByID(std::int32_t id) const {
  // The first match wins if an id occurs twice. The records keep ownership of the returned
  // pointer's object.
  for (const auto& a : achievements)
    if (a->GetID() == id) return a.get();
  return nullptr;
}

Achievement* AchievementsControl::FindAchievementByHeader(const std::string& header) const {
  for (const auto& a : achievements)
    if (a->GetHeader() == header) return a.get();
  return nullptr;
}

void AchievementsControl::GetAchievementWithBanner(Achievement& achievement) {
  // Checked before the copy is made, so a repeated call shows no second banner.
  if (achievement.GetState()) return;
  if (elementTemplate) {
    sb::GameObject& copy = world().instantiate(elementTemplate, sb::Vec3(0.0f),
                                               elementTemplate.rotation, achievementsGrid.get());
    if (auto* element = copy.getComponent<Other::AchievementElement>()) {
      element->SetAnimationState(true);
      element->SetAchievementID(achievement.GetID());
    }
    world().destroy(copy, timeOfDestroying);
  }
  // Comes after the banner and does not depend on it: the record is unlocked even without a
  // template.
  UnlockAchievement(achievement);
}

void AchievementsControl::GetAchievementWithBanner(const std::string& headerAchievement) {
  if (Achievement* a = FindAchievementByHeader(headerAchievement)) GetAchievementWithBanner(*a);
}

void AchievementsControl::GetAchievementWithBanner(std::int32_t idAchievement) {
  if (Achievement* a = FindAchievementByID(idAchievement)) GetAchievementWithBanner(*a);
}

void AchievementsControl::AddProgressAchievement(ProgressAchievement& achievement,
                                                 std::uint8_t count) {
  if (achievement.GetState()) return;
  achievement.AddProgress(count);
  // Runs ahead of the first notice so that observers already see the state it leaves. When Check
  // answers true below they get a second notice, for the unlock, after the one for progress. No
  // store call is made here.
  achievement.Check();
  Notify(element_.get(), achievement.GetID(), true);
  if (achievement.Check()) Notify(element_.get(), achievement.GetID(), false);
}

void AchievementsControl::AddProgressAchievementByHeader(const std::string& headerAchievement,
                                                         std::uint8_t count) {
  // The cast gives null both for an unknown header and for a record without progress, so either is
  // ignored.
  if (auto* a = dynamic_cast<ProgressAchievement*>(FindAchievementByHeader(headerAchievement)))
    AddProgressAchievement(*a, count);
}

void AchievementsControl::AddProgressAchievementByID(std::int32_t idAchievement,
                                                     std::uint8_t count) {
  if (auto* a = dynamic_cast<ProgressAchievement*>(FindAchievementByID(idAchievement)))
    AddProgressAchievement(*a, count);
}

void AchievementsControl::AddObserver(IObserver& observer) {
  auto* object = dynamic_cast<sb::Object*>(&observer);
  // The reference is empty both for a plain observer and for a destroyed object, and isObject
  // tells the two apart. A plain observer cannot be checked, so it must be removed before it dies.
  // Adding one twice makes two entries, and RemoveObserver takes out one of them.
  observers.push_back({&observer, sb::Ref<sb::Object>(object), object != nullptr});
}

void AchievementsControl::RemoveObserver(IObserver& observer) {
  auto it = std::find_if(observers.begin(), observers.end(),
                         [&](const Observer& o) { return o.observer == &observer; });
  if (it != observers.end()) observers.erase(it);
}

void AchievementsControl::Notify(sb::GameObject* achievement, std::int32_t idAchievement,
                                 bool callForProgress) {
  // An observer that went with its objects is passed over rather than called.
  for (std::size_t i = 0; i < observers.size(); ++i) {
    // A copy, reached by index, because a callback may add an observer and move the vector's
    // storage, which would leave a reference or iterator dangling.
    const Observer o = observers[i];
    if (o.isObject && !o.alive) continue;
    if (callForProgress)
      o.observer->OnProgressUpdate(achievement, idAchievement);
    else
      o.observer->OnUpdate(achievement, idAchievement);
  }
}

}  // namespace Laurelite::Main
