/*
 * Runs a prize wheel of five levels as a series: a spin costs one stored wheelspin, turns the
 * wheel in shrinking steps and reads the prize from the angle where it stops. Wins wait in slot
 * arrays while NextLevel moves on; Collect banks them in the store and a bust clears them. The
 * level in play is read back from LevelText, so that text is state and not just display. The idle
 * flag keeps a second spin, and Leave, out while the wheel turns.
 */
#include "economy/FortuneWheel.h"

#include <cmath>
#include <string>

#include "achievements/FinishTutorial.h"
#include "content/Scenes.h"
#include "economy/Audio.h"
#include "economy/GalleryController.h"
#include "economy/PersistentKeys.h"
#include "economy/PrimeProductSet.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/store/Saturate.h"

sb::Ref<FortuneWheel> FortuneWheel::instance;

namespace {

using Kind = FortuneWheel::Prize::Kind;
constexpr std::int32_t kCarOnTheWheel = 10;  // the achievement for a car won here
constexpr float kTurnVolume = 0.2f;
constexpr float kBustedButtonDelay = 0.5f;

FortuneWheel::Prize coins(std::int32_t amount, const char* text) {
  return {Kind::Coins, amount, text};
}
FortuneWheel::Prize spins(std::int32_t amount, const char* text) {
  return {Kind::Spins, amount, text};
}
FortuneWheel::Prize car(std::int32_t value, const char* text) { return {Kind::Car, value, text}; }

// Sectors A to F of each level, as the faces show them.
const FortuneWheel::Prize kPrizes[5][6] = {
    {coins(50, "+50 coins"), coins(100, "+100 coins"), coins(400, "+400 coins"),
     coins(300, "+300 coins"), coins(200, "+200 coins"), coins(150, "+150coins")},
    {spins(1, "+1 wheel-spin"), coins(1000, "+1000 coins"), coins(750, "+750 coins"),
     spins(3, "+3 wheel-spin"), coins(400, "+400 coins"), coins(500, "+500 coins")},
    {coins(5000, "+5000 coins"), coins(3000, "+3000 coins"), car(7, "You Got A New Car"),
     spins(1, "+1 wheel-spin"), spins(3, "+3 wheel-spin"), coins(1000, "+1000 coins")},
    {spins(1, "wheel-spin +1"), coins(10000, "+10000 coins"), car(10, "You Got A New Car"),
     coins(1000, "+1000 coins"), car(6, "You Got A New Car"), coins(5000, "+5000 coins")},
    {coins(20000, "+20000 coins"), coins(100000, "+100000 coins"), car(18, "You Got a new car"),
     spins(10, "+10 wheel-spin"), coins(50000, "+50000 coins"), car(20, "you got a new car")},
};

// A pending car value and the gallery car it names.
struct CarValue {
  std::int32_t value;
  int car;
};
// A prize's value is not the car's index: value 7 is car 4, though the other values equal theirs.
// Values go through CarOfValue before they index prices or the owned set.
constexpr CarValue kCars[] = {{7, 4}, {6, 6}, {10, 10}, {18, 18}, {20, 20}};

// Half-way cases go to the even neighbour, as the wheel's angle has always been rounded.
std::int32_t roundHalfEven(float degrees) {
  const double whole = std::floor(degrees);
  const double rest = degrees - whole;
  double result = whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) result = whole + 1.0;
  return static_cast<std::int32_t>(result);
}

void show(const sb::Ref<sb::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

void play(const sb::Ref<sb::GameObject>& panel, const char* state) {
  if (!panel) return;
  panel->setActive(true);
  if (auto* animator = panel->getComponent<sb::Animator>()) animator->play(state);
}

}  // namespace

// From 15 degrees on, winning and losing bands of 30 degrees alternate. At 80 degrees the band is
// (80 - 15) / 30 = 2, giving sector 1; at 50 it is 1, which is odd, giving -1. The span from 345
// round to 14 loses too, so an angle rounded up to 360 needs no wrapping.
int FortuneWheel::SectorOf(std::int32_t angle) {
  if (angle < 15 || angle >= 345) return -1;
  const int band = (angle - 15) / 30;
  return band % 2 == 0 ? band / 2 : -1;
}

// No row of the table holds a bust: sector -1, or a level outside 1 to 5, gets the default prize
// instead.
FortuneWheel::Prize FortuneWheel::PrizeAt(int level, int sector) {
  if (level < 1 || level > 5 || sector < 0 || sector > 5) return {};
  return kPrizes[level - 1][sector];
}

// Turns a draw into a step count with weighted odds. At level 3, w is 4: r from 0 to 23 picks a
// likely count, four draws to each, and 24 to 29 pick one rare count each, so r = 10 gives 395 and
// r = 25 gives 370. From level 2 up, r must stay within 0 to 6w + 5 or the table index runs out of
// range.
std::int32_t FortuneWheel::StepsFor(int level, std::int32_t r) {
  if (level == 1) return r;
  const std::int32_t w = 1 << (level - 1);  // 2, 4, 8, 16 for levels 2 to 5
  static constexpr std::int32_t kLikely[6] = {360, 380, 395, 410, 430, 450};
  static constexpr std::int32_t kRare[6] = {350, 370, 390, 405, 420, 440};
  if (r < 6 * w) return kLikely[r / w];
  return kRare[r - 6 * w];
}

int FortuneWheel::CarOfValue(std::int32_t value) {
  for (const CarValue& c : kCars)
    if (c.value == value) return c.car;
  return -1;
}

// The delayed call in Spin finds ActiveButton by this string, so the two spellings must stay the
// same.
const sb::Operations& FortuneWheel::operations() const {
  static const sb::Operations ops =
      sb::Operations::of<FortuneWheel>({{"ActiveButton", &FortuneWheel::ActiveButton}});
  return ops;
}

void FortuneWheel::onCreate() {
  if (!instance) instance = this;
}

void FortuneWheel::onStart() {
  idle = true;
  sb::Store& s = store();
  keys::seed(s, keys::wheelspin, keys::defaults::wheelspin);
  PrimeProductSet(keys::OwnedCars).seed(s);
  SpinCountPlus();
}

sb::AudioSource* FortuneWheel::source() const {
  return Audio::instance ? Audio::instance->MusicSource.get() : nullptr;
}

void FortuneWheel::StartSpin() { startRoutine(Spin()); }

sb::Routine FortuneWheel::Spin() {
  sb::Store& s = store();
  if (s.getInt(keys::wheelspin) < 1) co_return;
  // A spin that cannot start because one is turning is refused before it is charged.
  if (!idle) co_return;
  show(backButton, false);
  // Audio sets this shared source to loop, so the turning sound lasts until the pause after the
  // last step.
  if (sb::AudioSource* sound = source()) {
    sound->volume = s.getInt(keys::sfx) == 0 ? 0.0f : kTurnVolume;
    sound->clip = Fortune;
    sound->play();
  }
  s.setInt(keys::wheelspin, sb::saturatingAdd(s.getInt(keys::wheelspin), -1));
  SpinCountPlus();
  busted = false;

  show(nextlevel, true);
  show(spinButton, false);
  show(FreeSpins, false);
  idle = false;

  switch (const int level = levelOfText()) {
    case 1:
      randomvalue = random().range(300, 449);
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      // The upper bound, 17 at level 2 and 101 at level 5, is the last draw StepsFor has an entry
      // for.
      randomvalue = StepsFor(level, random().range(0, 6 * (1 << (level - 1)) + 5));
      break;
    default:
      break;
  }

  timeInterval = 0.0088f;
  for (std::int32_t i = 0; i < randomvalue; ++i) {
    turn(rotation_scale);
    // Each step loses one part in randomvalue of its size. From 5 degrees with 360 steps, the
    // second turn is about 4.986 and the scale ends near 1.84, so the wheel slows but never
    // creeps.
    rotation_scale = rotation_scale - rotation_scale / static_cast<float>(randomvalue);
    co_await sb::waitSeconds(timeInterval);
  }

  // Off a multiple of 9 degrees the wheel takes one more small step.
  if (std::fmod(static_cast<double>(wholeDegrees()), 4.5) != 0.0) turn(rotation_scale);
  // Read after the extra step, so the prize matches the place where the wheel rests.
  finalAngle = wholeDegrees();
  show(backButton, true);
  // This must run before OpenLevel(1) below, which rewrites the level text that apply looks the
  // prize up by.
  apply(SectorOf(finalAngle));

  sb::AudioSource* sound = source();
  if (sound) sound->pause();
  if (busted) {
    if (sound) {
      sound->clip = lose;
      sound->playOneShot(lose);
    }
    play(bustedpannel, "Busted");
    // A bust forfeits the whole series, including wins from earlier levels that were not
    // collected.
    ResetRewards();
    OpenLevel(1);
    invoke("ActiveButton", kBustedButtonDelay);
  } else {
    if (sound) {
      sound->clip = win;
      sound->playOneShot(win);
    }
    // The spin button stays hidden after a win until Collect or NextLevel brings it back.
    play(getpannel, "Get");
    if (LevelText && LevelText->text == "Level 5") show(nextlevel, false);
  }
  // The loop wore the scale down; the next spin starts from 5 degrees again.
  rotation_scale = 5.0f;
  idle = true;
}

void FortuneWheel::turn(float degrees) {
  transform().setLocalRotation(transform().localRotation() *
                               glm::angleAxis(glm::radians(degrees), sb::Vec3(0, 0, 1)));
}

std::int32_t FortuneWheel::wholeDegrees() const {
  return roundHalfEven(sb::toEulerDegrees(transform().localRotation()).z);
}

// Matches the exact wording that NextLevel and OpenLevel write; a missing or different text gives
// 0, for which PrizeAt has no row.
int FortuneWheel::levelOfText() const {
  if (!LevelText) return 0;
  for (int level = 1; level <= 5; ++level)
    if (LevelText->text == "Level " + std::to_string(level)) return level;
  return 0;
}

// Puts a win in the pending slots only; nothing reaches the store until Collect.
void FortuneWheel::apply(int sector) {
  const Prize prize = PrizeAt(levelOfText(), sector);
  switch (prize.kind) {
    case Kind::Bust:
      if (winText) winText->text = prize.text;
      busted = true;
      return;
    case Kind::Coins:
      CoinRewards(prize.amount);
      break;
    case Kind::Spins:
      SpinRewards(prize.amount);
      break;
    case Kind::Car: {
      const int carIndex = CarOfValue(prize.amount);
      if (PrimeProductSet(keys::OwnedCars).has(store(), carIndex)) {
        // A car already in the garage pays what the gallery asks for it instead.
        const std::int32_t price = GalleryController::kPrices[carIndex];
        CoinRewards(price);
        if (winText) winText->text = "Car owned: +" + std::to_string(price) + " coins";
        // Returning here keeps the new car text below from replacing the price message.
        return;
      }
      CarRewards(prize.amount);
      break;
    }
  }
  if (winText) winText->text = prize.text;
}

namespace {
// Zero marks a free slot, so a series of five wins fits even if all are of one kind. With no slot
// free, the value is dropped.
void putInFirstEmpty(std::array<std::int32_t, 5>& slots, std::int32_t value) {
  for (std::int32_t& slot : slots)
    if (slot == 0) {
      slot = value;
      return;
    }
}
}  // namespace

void FortuneWheel::CoinRewards(std::int32_t value) { putInFirstEmpty(coinrewards, value); }
void FortuneWheel::SpinRewards(std::int32_t value) { putInFirstEmpty(spinrewards, value); }
void FortuneWheel::CarRewards(std::int32_t value) { putInFirstEmpty(carrewards, value); }

// Each slot is zeroed once added, so a second call pays nothing more.
void FortuneWheel::SumUpCoins() {
  sb::Store& s = store();
  for (std::int32_t& slot : coinrewards) {
    if (slot != 0) s.setInt(keys::Paracik, sb::saturatingAdd(s.getInt(keys::Paracik), slot));
    slot = 0;
  }
}

void FortuneWheel::SumUpSpins() {
  sb::Store& s = store();
  for (std::int32_t& slot : spinrewards) {
    if (slot != 0) s.setInt(keys::wheelspin, sb::saturatingAdd(s.getInt(keys::wheelspin), slot));
    slot = 0;
  }
}

void FortuneWheel::SumUpCars() {
  const PrimeProductSet owned(keys::OwnedCars);
  for (std::int32_t& slot : carrewards) {
    if (slot != 0) {
      // The achievement is asked for only while the check says it is not yet held.
      if (!FinishTutorial::CheckAchievements(kCarOnTheWheel))
        FinishTutorial::GetAchievementss(kCarOnTheWheel);
      owned.add(store(), CarOfValue(slot));
    }
    slot = 0;
  }
}

void FortuneWheel::ResetRewards() {
  coinrewards.fill(0);
  spinrewards.fill(0);
  carrewards.fill(0);
}

bool FortuneWheel::hasPending() const {
  for (const auto* slots : {&coinrewards, &spinrewards, &carrewards})
    for (std::int32_t value : *slots)
      if (value != 0) return true;
  return false;
}

// Banks the pending wins first, so that SpinCountPlus shows the spins just added, and puts the
// series back at level 1.
void FortuneWheel::Collect() {
  SumUpCoins();
  SumUpSpins();
  SumUpCars();
  show(getpannel, false);
  OpenLevel(1);
  ResetRewards();
  SpinCountPlus();
  ActiveButton();
}

// Leaves the wins pending, at risk on the next spin. The spin added here covers that spin's
// charge, so a series costs one spin however many levels it climbs.
void FortuneWheel::NextLevel() {
  LevelCount += 1;
  if (LevelText) LevelText->text = "Level " + std::to_string(LevelCount);
  show(getpannel, false);
  OpenLevel(LevelCount);
  ActiveButton();
  sb::Store& s = store();
  s.setInt(keys::wheelspin, sb::saturatingAdd(s.getInt(keys::wheelspin), 1));
  SpinCountPlus();
}

// A level outside 1 to 5 hides every face and leaves the text and LevelCount as they were.
void FortuneWheel::OpenLevel(std::int32_t level) {
  const sb::Ref<sb::GameObject>* faces[] = {&Level1, &Level2, &Level3, &Level4, &Level5};
  for (const auto* face : faces) show(*face, false);
  if (level < 1 || level > 5) return;
  show(*faces[level - 1], true);
  if (LevelText) LevelText->text = "Level " + std::to_string(level);
  LevelCount = level;
}

void FortuneWheel::ActiveButton() {
  show(spinButton, true);
  show(FreeSpins, true);
}

// Copies the stored count to the label and adds nothing itself, so callers change the store first.
void FortuneWheel::SpinCountPlus() {
  if (SpinCount) SpinCount->text = std::to_string(store().getInt(keys::wheelspin));
}

// Leaving the wheel mid-series keeps what the player has won: it is banked as a collect would.
// The run scene starts again, so that its copy of the coin balance includes the wheel's coins.
void FortuneWheel::Leave() {
  // A turning wheel has taken its spin but not yet given its prize, so leaving is refused until it
  // stops.
  if (!idle) return;
  if (hasPending()) Collect();
  world().loadScene(content::kRunScene);
}
