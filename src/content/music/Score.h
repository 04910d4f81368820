#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/music/Synth.h"

// The pattern sequencer: a song's clock in bars of sixteen steps, and the short texts the
// arrangements are written in.
namespace content::music {

// Chord tones as MIDI pitch classes from the root (0), e.g. {0, 3, 7, 10} for a minor seventh.
struct Chord {
  int root = 0;  // pitch class, C = 0
  std::vector<int> intervals;
};

class Score {
 public:
  // `swing` is where the off-beat sixteenth falls within its pair (0.5 straight).
  Score(double bpm, int bars, double swing = 0.5);

  double seconds() const { return bars_ * barSeconds_; }
  std::size_t frames() const;
  int bars() const { return bars_; }
  // The time of a sixteenth step, counted from the song's start.
  double at(double step) const;
  double stepSeconds() const { return barSeconds_ / 16.0; }

  // One chord name per bar, over the whole song: "Am F C G ...". Names are a root (C, F#, Bb)
  // and a quality: "", m, 7, maj7, m7, 9, m9, add9, sus2, sus4, 5, 6, dim.
  void setProgression(std::string_view names);
  const Chord& chordAt(int bar) const { return chords_[bar % chords_.size()]; }

  // Hits from a drum pattern, one character a step, repeated over bars [from, to): 'X'
  // accent, 'x' full, 'o' soft, 'g' ghost, '.' nothing. Hits wander by up to `looseness`
  // seconds and a little in strength, as a drummer's do.
  std::vector<Note> hits(std::string_view pattern, int from, int to, double looseness = 0.0,
                         std::uint32_t seed = 1) const;
  // A melody from `bar` on: tokens "E5:2" (note and its length in steps), "-:4" a rest.
  std::vector<Note> melody(std::string_view text, int bar, float velocity = 0.9f,
                           int transpose = 0) const;
  // The bar's chord struck in a rhythm over bars [from, to): 'x' strikes, '-' holds, '.' lets
  // go. The chord is voiced closely upward from `low`.
  std::vector<Note> comp(std::string_view rhythm, int from, int to, int low,
                         float velocity = 0.8f) const;
  // A bass line over bars [from, to): 'R' root, '3' third, '5' fifth, '7' seventh, 'O' the
  // octave, '-' holds, '.' rests; the root sits in the octave from `low`.
  std::vector<Note> bass(std::string_view pattern, int from, int to, int low,
                         float velocity = 0.9f) const;
  // An arpeggio: digits pick the chord's tones counted upward from `low` across octaves.
  std::vector<Note> arpeggio(std::string_view pattern, int from, int to, int low,
                             float velocity = 0.7f) const;

 private:
  template <class Pick>
  std::vector<Note> steps(std::string_view pattern, int from, int to, float velocity,
                          Pick pick) const;

  double barSeconds_;
  int bars_;
  double swing_;
  std::vector<Chord> chords_{Chord{0, {0, 4, 7}}};
};

}  // namespace content::music
