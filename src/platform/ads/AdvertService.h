#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace sb {

class Object;

enum class AdvertResult { Finished, Skipped, Failed };

// What an advert service tells the game. Every call comes on the game's main thread, during a
// frame, so a listener may change the store, objects and the scene to load.
class AdvertListener {
 public:
  virtual void onAdvertReady(std::string_view placement) = 0;
  virtual void onAdvertError(std::string_view message) = 0;
  virtual void onAdvertStart(std::string_view placement) = 0;
  virtual void onAdvertFinish(std::string_view placement, AdvertResult result) = 0;

 protected:
  ~AdvertListener() = default;
};

// The adverts a game shows by placement name. Initialise once with the game's identifier; a
// placement is shown only while it reports ready, and each show ends with exactly one finish
// (finished, skipped or failed) after its start. A listener is told for as long as `alive` (its
// component) lives. A service is an engine system: it tells its listeners at its frame stage.
class AdvertService : public WorldSystem {
 public:
  virtual void initialize(std::string_view gameId, bool testMode) = 0;
  virtual void addListener(AdvertListener& listener, Ref<Object> alive) = 0;
  virtual bool isReady(std::string_view placement) const = 0;
  virtual void show(std::string_view placement) = 0;
};

}  // namespace sb
