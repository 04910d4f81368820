#pragma once

#include "economy/PersistentKeys.h"
#include "platform/store/Store.h"

// Whether the player has the sound effects on: the stored "sfx" that the settings panel
// switches. A missing key reads 0, off; the run controller seeds it on when scene 0 first runs.
// A source the panel does not reach itself (the unlock chime's, the fortune wheel's) asks this
// before it plays.
inline bool soundEffectsOn(const sb::Store& store) { return store.getInt(keys::sfx) != 0; }

// The effect sources' volumes while the effects are on. The engine plays far under the others;
// its clip is made loud for that.
inline constexpr float kEngineOnVolume = 0.035f;
inline constexpr float kDriftOnVolume = 0.4f;
inline constexpr float kCoinOnVolume = 0.1f;
