#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

// The run controller's calls into the HUD, the score manager and the engine sound. Each is one
// line forwarding to that component's singleton slot; the ones whose component does not exist
// yet do nothing until it does (RunLinks.cpp says which).
namespace runlinks {
void hudGameStart(sb::World& world);
void hudGameOver(sb::World& world);
void hideInGameScore(sb::World& world);
void stopScore(sb::World& world);
void playEngineSound(sb::World& world, const std::shared_ptr<const sb::AudioClip>& clip);
void stopEngineSound(sb::World& world);
}  // namespace runlinks
