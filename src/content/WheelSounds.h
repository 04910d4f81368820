#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace content {

// The fortune wheel's sounds, made in code: the clicking of the pegs while it turns (a loop),
// the win fanfare and the bust's falling buzz.
std::shared_ptr<const sb::AudioClip> wheelTurnClip();
std::shared_ptr<const sb::AudioClip> wheelWinClip();
std::shared_ptr<const sb::AudioClip> wheelLoseClip();

}  // namespace content
