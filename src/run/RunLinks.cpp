/*
 * Sets the engine source's volume, and does nothing while the sound singleton or its source is
 * absent.
 */
#include "run/RunLinks.h"

#include "audio/EngineSounds.h"

namespace runlinks {

void setEngineSoundVolume(sb::World&, float volume) {
  if (EngineSounds::instance && EngineSounds::instance->MusicSource2)
    EngineSounds::instance->MusicSource2->volume = volume;
}

}  // namespace runlinks
