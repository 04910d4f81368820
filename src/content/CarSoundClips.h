#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace content {

// The car's sounds, made in code. The engine and the drift clip join end to start without a
// click, so either may loop; the engine's pitch is bent at run time, so it is tuned low.
std::shared_ptr<const sb::AudioClip> engineClip();
std::shared_ptr<const sb::AudioClip> driftClip();
// A shorter screech that lets go of the road at its end; it follows the drift clip when a drift
// lasts longer than that.
std::shared_ptr<const sb::AudioClip> driftFinishClip();

}  // namespace content
