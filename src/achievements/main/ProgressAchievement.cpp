/*
 * Keeps an 8-bit count whose completion is judged when Check is called, not as the count grows.
 */
#include "achievements/main/ProgressAchievement.h"

namespace Laurelite::Main {

std::uint8_t ProgressAchievement::AddProgress(std::uint8_t amount) {
  // The sum is cut back to 8 bits: 250 plus 10 leaves 4.
  progress = static_cast<std::uint8_t>(progress + amount);
  return progress;
}

void ProgressAchievement::Reset() {
  Achievement::Reset();
  progress = 0;
}

bool ProgressAchievement::Check() {
  isUnlocked = progress == MAX_PROGRESS_VALUE;
  return isUnlocked;
}

}  // namespace Laurelite::Main
