#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace Laurelite::Main {
class ProgressAchievement;
}

namespace Laurelite::Other {

// Adds a fixed step of progress to a progress achievement; scenes bind its operations to
// whatever should count.
class ProgressAchievementHandle final : public sb::Component {
 public:
  explicit ProgressAchievementHandle(std::uint8_t count = 10) : countProgress(count) {}

  void AddProgress(Main::ProgressAchievement& achievement);
  void AddProgress(const std::string& header);
  void AddProgress(std::int32_t id);

 private:
  std::uint8_t countProgress;
};

}  // namespace Laurelite::Other
