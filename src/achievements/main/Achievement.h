#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "achievements/main/Picture.h"
#include "platform/assets/Assets.h"

namespace Laurelite::Main {

// One achievement as the designers wrote it, plus the player's state while the game runs. The
// state is only held here; the control stores it and restores it once per launch.
class Achievement : public sb::DataAsset {
 public:
  Achievement() = default;
  Achievement(std::int32_t id, std::string header, Picture iconLock, Picture iconUnlock,
              Picture prize);

  bool SetState(bool state);
  bool GetState() const { return isUnlocked; }
  const Picture& GetUnlockedIcon() const { return icon_unlock; }
  const Picture& GetLockedIcon() const { return icon_lock; }
  const std::string& GetHeader() const { return header; }
  const Picture& GetPrize() const { return prize; }
  bool GetPrizeCOllected() const { return prizeCollected; }
  bool SetPrizeCOllected(bool state);
  virtual void Reset();
  std::int32_t GetID() const { return id; }

  // Reads a record file of the "Achievements" folder; see resources/Achievements/README.md.
  static std::shared_ptr<Achievement> fromAsset(const sb::AssetFile& file);

 private:
  std::int32_t id = 0;
  std::string header;
  Picture icon_lock;
  Picture icon_unlock;

 protected:
  bool isUnlocked = false;

 private:
  Picture prize;
  bool prizeCollected = false;
};

}  // namespace Laurelite::Main
