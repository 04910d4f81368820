#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "content/music/Score.h"
#include "content/music/Synth.h"

namespace content::music {

// One instrument and what it plays.
struct Part {
  std::variant<Voice, Fm, Drum> instrument;
  std::vector<Note> notes;
};

// A whole track before it is played: its score, its parts, the kick's side-chain and the
// bus's effects. Making one is quick; playing it is the slow step.
struct Arrangement {
  Score score{120.0, 1};
  std::vector<Part> parts;
  Pump pump;
  Effects effects;
  // The whole game's mix is lifted by 12 dB; this puts the music a little under the engine.
  double rmsDbfs = -38.0;
};

// The four tracks, 1 to 4.
Arrangement arrangement(int track);
// Changes whenever anything that is heard changes: the notes, the instruments, the effects,
// the level, or the synthesizer (by its version number). The cache is keyed by it.
std::uint64_t fingerprint(const Arrangement& arrangement);
// Interleaved 16-bit stereo at kRate, exactly the score's length, which loops.
std::vector<std::int16_t> render(const Arrangement& arrangement);

}  // namespace content::music
