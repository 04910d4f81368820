#pragma once

#include <cstdint>

#include "achievements/main/Achievement.h"

namespace Laurelite::Main {

// An achievement that counts up to a maximum. The count is 8-bit and wraps, and only landing
// exactly on the maximum completes it.
class ProgressAchievement final : public Achievement {
 public:
  using Achievement::Achievement;

  std::uint8_t MAX_PROGRESS_VALUE = 100;

  std::uint8_t AddProgress(std::uint8_t amount);
  std::uint8_t GetProgress() const { return progress; }
  void Reset() override;
  bool Check();

 private:
  std::uint8_t progress = 0;
};

}  // namespace Laurelite::Main
