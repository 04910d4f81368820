#pragma once

#include <cstdint>

namespace sb {
class GameObject;
}

namespace Laurelite::Main {

// Told by the achievements control, synchronously, about every change to a record. `achievement`
// is the control's element template object (null when the scene gives it none).
class IObserver {
 public:
  virtual ~IObserver() = default;
  // A record was unlocked or its prize collected.
  virtual void OnUpdate(sb::GameObject* achievement, std::int32_t idAchievement) = 0;
  // A progress record's count changed.
  virtual void OnProgressUpdate(sb::GameObject* achievement, std::int32_t idAchievements) = 0;
};

}  // namespace Laurelite::Main
