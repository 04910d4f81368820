#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The small synthesizer the music tracks are played on: instruments that play one note at a
// time into a bus, and the bus's reverb and echo. Everything renders into a loop: a note or a
// tail that rings past the loop's end rings on at its start, so a track joins itself without a
// seam, as if it had always been playing.
namespace content::music {

inline constexpr int kRate = 44100;

// A stereo loop with two mono effect sends.
struct Bus {
  explicit Bus(std::size_t frames)
      : left(frames), right(frames), reverbSend(frames), echoSend(frames) {}
  std::size_t frames() const { return left.size(); }
  std::vector<float> left, right, reverbSend, echoSend;
};

// Where an instrument sits in the mix and how much of it the effects hear.
struct Placing {
  float gain = 1.0f;
  float pan = 0.0f;  // -1 left .. 1 right
  float reverb = 0.0f;
  float echo = 0.0f;
};

// A note: when it starts and how long it is held (seconds), its pitch as a MIDI number and how
// hard it is struck (about 0..1.2).
struct Note {
  double start = 0.0;
  double length = 0.0;
  double pitch = 60.0;
  float velocity = 1.0f;
};

// A subtractive voice: band-limited saw, square and triangle, a sine and a sub an octave
// down, unison copies spread in pitch and across the stereo field, an amplitude envelope, a
// resonant low-pass with its own decaying envelope, drive and a delayed vibrato.
struct Voice {
  float saw = 1.0f, square = 0.0f, triangle = 0.0f, sine = 0.0f, sub = 0.0f, breath = 0.0f;
  int unison = 1;
  float detuneCents = 0.0f;  // the outermost copies' distance from the note
  float width = 0.0f;        // how far apart in the stereo field the copies sit
  float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.15f;
  float cutoff = 18000.0f;  // Hz at rest
  float filterEnv = 0.0f;   // Hz added at the strike, falling away over filterDecay
  float filterDecay = 0.2f;
  float keyTrack = 0.0f;   // share of the note's frequency added to the cutoff
  float resonance = 0.7f;  // the filter's Q
  float drive = 0.0f;
  float vibratoRate = 5.0f, vibratoCents = 0.0f, vibratoDelay = 0.25f;
  float pump = 0.0f;  // how deep the kick's side-chain ducks it
  Placing placing;
};

// Two-operator FM: a sine modulating a sine, for electric pianos and bells. The modulation
// index falls from `index` with time, so the strike is bright and the tail round.
struct Fm {
  float ratio = 1.0f;  // modulator to carrier frequency
  float index = 2.0f;
  float indexDecay = 0.6f;  // seconds for the index to fall to a third
  float attack = 0.002f, decay = 1.2f, sustain = 0.0f, release = 0.3f;
  float tremoloRate = 0.0f, tremoloDepth = 0.0f;
  float detuneCents = 0.0f;  // a second carrier beside the first, for a chorus
  Placing placing;
};

// A drum hit: a sine body whose pitch drops from tone + sweep to tone, and a band of noise,
// each with its own decay; claps repeat the noise's strike a few times.
struct Drum {
  float tone = 0.0f, sweep = 0.0f, sweepTime = 0.03f, toneDecay = 0.2f, toneLevel = 1.0f;
  float noiseLevel = 0.0f, noiseDecay = 0.1f, noiseLow = 0.0f, noiseHigh = 20000.0f;
  int claps = 1;
  float drive = 0.0f;
  Placing placing;
};

// The kick's side-chain: quick ducks at the given times that recover over `recovery` seconds.
struct Pump {
  std::vector<double> hits;  // seconds, ascending
  double recovery = 0.18;
  double loopSeconds = 0.0;
  float gain(double t, float depth) const;
};

void play(const Voice& voice, const Note& note, Bus& bus, const Pump& pump);
void play(const Fm& fm, const Note& note, Bus& bus);
void play(const Drum& drum, const Note& note, Bus& bus, std::uint32_t seed);

// The bus's effects added to its dry sound: a stereo room (parallel combs into all-passes) and
// a ping-pong echo of `echoSeconds`. Both run round the loop twice, so their tails at the end
// carry into the start.
struct Effects {
  float reverbGain = 0.3f;
  float roomSize = 0.84f;  // comb feedback
  float damping = 0.3f;
  double echoSeconds = 0.375;
  float echoFeedback = 0.35f;
  float echoGain = 0.3f;
  float echoTone = 0.4f;  // low-pass in the echo's loop: each repeat is darker
};
void mixDown(Bus& bus, const Effects& effects);

// The bus as 16-bit interleaved stereo at `rmsDbfs` (loudness of the whole loop), peaks
// softened under -1 dBFS, with a quiet dither so that the reverb's tails fade smoothly.
// Works in the bus's own buffers.
std::vector<std::int16_t> toPcm(Bus& bus, double rmsDbfs);

}  // namespace content::music
