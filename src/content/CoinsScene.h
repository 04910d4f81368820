#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace content {

// Scene 0's coin pieces: the shared sound source with its effect templates, and the pitch timer.
void buildCoins(sb::World& world);

// The coin's blip: two bright notes, the second a fifth above the first.
std::shared_ptr<const sb::AudioClip> coinBlip();
// A "+N" for a coin worth `amount`, facing the chase camera, that rises and goes.
sb::Template plusEffect(const char* name, std::int32_t amount, const sb::Vec4& color);

}  // namespace content
