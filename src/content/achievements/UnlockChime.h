#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace content {

// Three rising bell notes, the sound of an achievement.
std::shared_ptr<const sb::AudioClip> unlockChime();

}  // namespace content
