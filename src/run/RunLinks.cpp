#include "run/RunLinks.h"

namespace runlinks {

// Not built yet: EngineSounds.
void playEngineSound(sb::World&, const std::shared_ptr<const sb::AudioClip>&) {}
void stopEngineSound(sb::World&) {}
void setEngineSoundVolume(sb::World&, float) {}

// Not built yet: AddManager.ShowVideoAdd.
void showVideoAdvert(sb::World&) {}

}  // namespace runlinks
