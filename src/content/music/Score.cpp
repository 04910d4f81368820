/*
 * Turns short pattern texts into lists of timed notes. Text is read one character per sixteenth
 * step, or word by word for melodies and chord names, and step positions become seconds through
 * `at`, which applies the swing. `comp`, `bass` and `arpeggio` share the walk in `steps` and
 * differ in how they pick pitches from the bar's chord, so the progression has to be set before
 * they are called. `hits` and `melody` do not look at the chords.
 */
#include "content/music/Score.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::music {
namespace {

// `letter` has to be a capital A to G, since it indexes the table unchecked.
int pitchClass(char letter) {
  static constexpr int kClasses[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  return kClasses[letter - 'A'];
}

// Reads a root from the front of `text` ("F#", "Bb", "C") and drops it.
int readRoot(std::string_view& text) {
  int pc = pitchClass(text[0]);
  text.remove_prefix(1);
  // A 'b' here is read as a flat, so no quality name may begin with one.
  if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
    pc += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  // Wraps both ways: "Cb" gives -1 and becomes 11, "B#" gives 12 and becomes 0.
  return (pc + 12) % 12;
}

Chord chordNamed(std::string_view name) {
  struct Quality {
    std::string_view name;
    std::vector<int> intervals;
  };
  static const Quality kQualities[] = {
      {"", {0, 4, 7}},           {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},   {"9", {0, 4, 7, 10, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}}, {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},       {"5", {0, 7, 12}},       {"6", {0, 4, 7, 9}},
      {"dim", {0, 3, 6}}};
  Chord chord;
  // The root is read first because that leaves just the quality in `name`: "F#m7" gives root 6 and
  // leaves "m7".
  chord.root = readRoot(name);
  // A quality missing from the table sounds as a major triad rather than failing.
  chord.intervals = {0, 4, 7};
  for (const Quality& q : kQualities)
    if (q.name == name) chord.intervals = q.intervals;
  return chord;
}

// The words are views into `text`, so its characters must outlive them. A run of spaces makes no
// empty word.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end;
  }
  return out;
}

// The chord's tones as pitches, closely voiced upward from `low`.
std::vector<int> voiced(const Chord& chord, int low) {
  std::vector<int> tones;
  for (int interval : chord.intervals) {
    // Wrapping can turn the chord over: A minor from 60 has classes 9, 0 and 4, which land on 69,
    // 60 and 64.
    const int pc = (chord.root + interval) % 12;
    // An interval past the octave (a power chord's top) doubles its tone an octave up.
    const int pitch = low + ((pc - low) % 12 + 12) % 12 + (interval >= 12 ? 12 : 0);
    if (std::find(tones.begin(), tones.end(), pitch) == tones.end()) tones.push_back(pitch);
  }
  // `arpeggio` counts tones from the bottom, so they must be in rising order.
  std::sort(tones.begin(), tones.end());
  return tones;
}

// The root's first pitch at or above `low`. C++'s % keeps a negative sign, hence the second wrap:
// C from 40 gives -4, then 8, so 48.
int rootIn(const Chord& chord, int low) { return low + ((chord.root - low) % 12 + 12) % 12; }

// The chord's own interval nearest `wanted` among those within one semitone of it (a minor
// chord's third for 4, a diminished fifth for 7), or `wanted` itself.
int intervalNear(const Chord& chord, int wanted) {
  for (int interval : chord.intervals)
    if (std::abs(interval - wanted) <= 1) return interval;
  return wanted;
}

}  // namespace

// Four beats make a bar: at 120 bpm it lasts 2 s and a step 0.125 s.
Score::Score(double bpm, int bars, double swing)
    : barSeconds_(4.0 * 60.0 / bpm), bars_(bars), swing_(swing) {}

std::size_t Score::frames() const {
  return static_cast<std::size_t>(std::llround(seconds() * kRate));
}

// With swing 0.6, step 1 falls at 1.2 straight steps, step 1.5 at 1.6, and step 2 stays at 2, so
// pairs keep their length.
double Score::at(double step) const {
  const double whole = std::floor(step);
  const double pair = std::floor(whole / 2.0);
  const double inPair = step - pair * 2.0;  // 0 .. 2
  // The off-beat sixteenth of each pair moves to `swing` of the pair's length.
  const double shaped =
      inPair < 1.0 ? inPair * 2.0 * swing_ : 2.0 * swing_ + (inPair - 1.0) * 2.0 * (1.0 - swing_);
  return (pair * 2.0 + shaped) * stepSeconds();
}

// Replaces the earlier progression. At least one name is needed, because `chordAt` takes the bar
// modulo the number of chords.
void Score::setProgression(std::string_view names) {
  chords_.clear();
  for (std::string_view name : words(names)) chords_.push_back(chordNamed(name));
}

template <class Pick>
std::vector<Note> Score::steps(std::string_view pattern, int from, int to, float velocity,
                               Pick pick) const {
  std::vector<Note> notes;
  const int first = from * 16, last = to * 16;
  const auto size = static_cast<int>(pattern.size());
  // The pattern starts over at `from`, not at the song's start, and must not be empty.
  auto charAt = [&](int step) { return pattern[(step - first) % size]; };
  for (int step = first; step < last; ++step) {
    const char c = charAt(step);
    if (c == '-' || c == '.' || c == ' ') continue;
    // A hold may run across a bar line or into the pattern's next repeat, but ends at `last`. It
    // keeps the pitches of the bar it was struck in.
    int held = 1;
    while (step + held < last && charAt(step + held) == '-') ++held;
    // A hair short of the next step, so that a repeated note strikes again.
    const double start = at(step);
    const double length = (at(step + held) - start) * 0.92;
    for (int pitch : pick(c, step / 16)) notes.push_back({start, length, double(pitch), velocity});
  }
  return notes;
}

std::vector<Note> Score::hits(std::string_view pattern, int from, int to, double looseness,
                              std::uint32_t seed) const {
  std::vector<Note> notes;
  std::uint32_t state = seed * 2654435761u + 1u;
  // Gives values from -1 up to just below 1. The same seed repeats the same wander.
  auto wander = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  };
  const int first = from * 16, last = to * 16;
  const auto size = static_cast<int>(pattern.size());
  for (int step = first; step < last; ++step) {
    float strength = 0.0f;
    switch (pattern[(step - first) % size]) {
      case 'X':
        strength = 1.15f;
        break;
      case 'x':
        strength = 1.0f;
        break;
      case 'o':
        strength = 0.6f;
        break;
      case 'g':
        strength = 0.32f;
        break;
      default:
        // Goes on to the next step without drawing from `wander`, so adding or removing a hit
        // changes the looseness of those after it.
        continue;
    }
    const double start = at(step) + looseness * wander();
    const auto loose = static_cast<float>(1.0 + 0.07 * wander());
    // An early wander on the song's first step would give a negative time, so it is held at 0.
    notes.push_back({std::max(0.0, start), stepSeconds(), 0.0, strength * loose});
  }
  return notes;
}

std::vector<Note> Score::melody(std::string_view text, int bar, float velocity,
                                int transpose) const {
  std::vector<Note> notes;
  double step = bar * 16.0;
  for (std::string_view word : words(text)) {
    const std::size_t colon = word.find(':');
    // A token needs its colon and a number after it, or std::stod throws. Fractions of a step are
    // accepted.
    const double length = std::stod(std::string(word.substr(colon + 1)));
    std::string_view name = word.substr(0, colon);
    if (name != "-") {
      const int pc = readRoot(name);
      const int octave = std::stoi(std::string(name));
      const double start = at(step);
      // A player leans on the beat: notes that start on one are a little stronger than those
      // between, the bar's first the strongest.
      const double inBar = std::fmod(step, 16.0);
      const float accent = inBar == 0.0 ? 1.08f : std::fmod(inBar, 4.0) == 0.0 ? 1.0f : 0.9f;
      // MIDI numbering, where C4 is 60: "E5" gives 12 * 6 + 4 = 76.
      notes.push_back({start, (at(step + length) - start) * 0.95,
                       double(12 * (octave + 1) + pc + transpose), velocity * accent});
    }
    step += length;
  }
  return notes;
}

std::vector<Note> Score::comp(std::string_view rhythm, int from, int to, int low,
                              float velocity) const {
  return steps(rhythm, from, to, velocity,
               [&](char, int bar) { return voiced(chordAt(bar), low); });
}

std::vector<Note> Score::bass(std::string_view pattern, int from, int to, int low,
                              float velocity) const {
  return steps(pattern, from, to, velocity, [&](char c, int bar) {
    const Chord& chord = chordAt(bar);
    const int root = rootIn(chord, low);
    switch (c) {
      case '3':
        // Follows the chord's colour: 3 semitones over a minor chord, 5 over a sus4, and a plain 4
        // over a sus2, which has nothing close enough.
        return std::vector<int>{root + intervalNear(chord, 4)};
      case '5':
        return std::vector<int>{root + intervalNear(chord, 7)};
      case '7':
        return std::vector<int>{root + intervalNear(chord, 10)};
      case 'O':
        return std::vector<int>{root + 12};
      default:
        return std::vector<int>{root};
    }
  });
}

std::vector<Note> Score::arpeggio(std::string_view pattern, int from, int to, int low,
                                  float velocity) const {
  return steps(pattern, from, to, velocity, [&](char c, int bar) {
    const std::vector<int> tones = voiced(chordAt(bar), low);
    const int d = c - '0';
    const int count = static_cast<int>(tones.size());
    // Digits past the chord's top climb an octave: with three tones, '4' is the second tone plus
    // 12.
    return std::vector<int>{tones[d % count] + 12 * (d / count)};
  });
}

}  // namespace content::music
