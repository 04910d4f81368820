// The four tracks, each a whole number of bars that loops. They differ in tempo, key and mood
// so that a choice is a real choice: a bright pop cruise in G, a synthwave night drive in A
// minor, a slow swung lo-fi groove in D (the one a new player hears) and a fast rock drive in
// E minor.
#include <utility>

#include "content/music/Arrangement.h"

namespace content::music {
namespace {

// The drum kit, shared by the tracks and tuned per track where it matters.
Drum kick(float gain = 0.95f) {
  // Only the placing's gain is set, so pan and both effect sends stay at 0 and the kick sits dry
  // in the middle. Its body starts at 48 + 125 = 173 Hz and falls to 48 Hz.
  Drum d;
  d.tone = 48.0f;
  d.sweep = 125.0f;
  d.sweepTime = 0.032f;
  d.toneDecay = 0.24f;
  d.noiseLevel = 0.14f;
  d.noiseDecay = 0.006f;
  d.noiseLow = 1200.0f;
  d.noiseHigh = 8000.0f;
  d.drive = 0.5f;
  d.placing.gain = gain;
  return d;
}

Drum snare(float gain = 0.6f, float reverb = 0.28f) {
  // The body, 258 Hz dropping to 188, dies in about half the time of the noise (0.07 s against
  // 0.13), so the noise band carries the tail.
  Drum d;
  d.tone = 188.0f;
  d.sweep = 70.0f;
  d.sweepTime = 0.018f;
  d.toneDecay = 0.07f;
  d.toneLevel = 0.55f;
  d.noiseLevel = 0.9f;
  d.noiseDecay = 0.13f;
  d.noiseLow = 1300.0f;
  d.noiseHigh = 9000.0f;
  // Placing is filled by position: gain, pan, reverb, echo. Reordering its fields would silently
  // change the mix of all the sounds set this way.
  d.placing = {gain, 0.05f, reverb, 0.0f};
  return d;
}

Drum clap(float gain, float reverb) {
  Drum d;
  // Drum's toneLevel defaults to 1, so a noise-only sound has to turn the sine body off itself;
  // the hat and the crash do the same.
  d.toneLevel = 0.0f;
  d.noiseLevel = 1.0f;
  d.noiseDecay = 0.12f;
  d.noiseLow = 900.0f;
  d.noiseHigh = 5200.0f;
  d.claps = 4;
  d.placing = {gain, -0.05f, reverb, 0.0f};
  return d;
}

Drum hat(float gain, float decay, float pan = 0.25f, float high = 16000.0f) {
  // The caller's decay makes this a closed or an open hat: the tracks pass about 0.03 to 0.04 s
  // for the tight ones and 0.09 to 0.2 s for the ringing ones. `high` caps a noise band that
  // starts at 7000 Hz, so it must stay above that.
  Drum d;
  d.toneLevel = 0.0f;
  d.noiseLevel = 1.0f;
  d.noiseDecay = decay;
  d.noiseLow = 7000.0f;
  d.noiseHigh = high;
  d.placing = {gain, pan, 0.08f, 0.0f};
  return d;
}

Drum crash(float gain) {
  Drum d;
  d.toneLevel = 0.0f;
  d.noiseLevel = 1.0f;
  d.noiseDecay = 0.9f;
  d.noiseLow = 3800.0f;
  d.noiseHigh = 15000.0f;
  d.placing = {gain, -0.3f, 0.3f, 0.0f};
  return d;
}

// A plucked synth for arpeggios: bright at the strike, closing at once.
Voice pluck(float gain, float pan, float echo) {
  Voice v;
  v.saw = 0.7f;
  v.square = 0.3f;
  v.attack = 0.002f;
  v.decay = 0.3f;
  // With no sustain, the note dies away over its decay however long it is held, so a pattern's
  // note lengths hardly matter to this sound.
  v.sustain = 0.0f;
  v.release = 0.12f;
  // The filter opens to 700 + 4200 = 4900 Hz at the strike and falls back towards 700 within a few
  // hundredths of a second, well before the amplitude has faded.
  v.cutoff = 700.0f;
  v.filterEnv = 4200.0f;
  v.filterDecay = 0.08f;
  v.placing = {gain, pan, 0.25f, echo};
  return v;
}

// Wide detuned saws behind everything.
Voice pad(float gain, float cutoff, float pump = 0.0f) {
  Voice v;
  v.saw = 1.0f;
  v.unison = 6;
  v.detuneCents = 15.0f;
  v.width = 0.85f;
  // The slow attack and the long release let one bar's chord swell in while the last is still
  // fading, so the patterns can strike it once a bar without a gap.
  v.attack = 0.35f;
  v.decay = 1.0f;
  v.sustain = 0.85f;
  v.release = 0.7f;
  v.cutoff = cutoff;
  v.filterEnv = 500.0f;
  v.filterDecay = 0.9f;
  // Zero leaves the pad steady. A depth above zero has an effect only in a track that also fills
  // its arrangement's pump hits.
  v.pump = pump;
  v.placing = {gain, 0.0f, 0.5f, 0.0f};
  return v;
}

// A tine-like electric piano.
Fm keys(float gain, float index, float tremolo) {
  Fm f;
  f.ratio = 1.0f;
  // The index sets how bright the strike is and falls to a third in indexDecay: 1.8 at the strike
  // is about 0.6 after 0.6 s, leaving a nearly plain sine under the held chord.
  f.index = index;
  f.indexDecay = 0.6f;
  f.attack = 0.003f;
  f.decay = 1.6f;
  f.sustain = 0.25f;
  f.release = 0.4f;
  f.tremoloRate = 4.0f;
  f.tremoloDepth = tremolo;
  f.detuneCents = 6.0f;
  f.placing = {gain, -0.15f, 0.38f, 0.06f};
  return f;
}

Fm bell(float gain, float pan) {
  Fm f;
  // A ratio that isn't whole puts the sidebands off the carrier's harmonic series, which gives the
  // metallic colour; the keys' ratio of 1 keeps theirs harmonic.
  f.ratio = 3.5f;
  f.index = 2.0f;
  f.indexDecay = 0.35f;
  f.attack = 0.002f;
  f.decay = 1.4f;
  f.sustain = 0.0f;
  f.release = 0.6f;
  f.placing = {gain, pan, 0.5f, 0.35f};
  return f;
}

// The part is taken by value and moved in, so a caller can pass a temporary or keep its own copy
// of a note list, as the kick parts do.
void add(Arrangement& a, Part part) { a.parts.push_back(std::move(part)); }

template <class... Lists>
std::vector<Note> join(Lists... lists) {
  // The lists are appended in argument order and nothing is sorted or merged. Sections must
  // therefore be passed in time order wherever the result has to be ascending, as for the pump's
  // hits.
  std::vector<Note> all;
  (all.insert(all.end(), lists.begin(), lists.end()), ...);
  return all;
}

// A crash at the top of each section.
std::vector<Note> crashes(const Score& s, std::initializer_list<int> bars) {
  std::vector<Note> notes;
  // Bars count from 0 and hold 16 steps, so bar 8 starts at step 128. Pitch is 0 because a Drum
  // brings its own tone, and the one-step length is nominal: the ring comes from the crash's
  // noiseDecay.
  for (int bar : bars) notes.push_back({s.at(bar * 16.0), s.stepSeconds(), 0.0, 1.0f});
  return notes;
}

// 104 bpm in G major: a bright cruise. Keys and a bouncing bass under a singing lead; a
// breather of arpeggios and pad in the third section.
Arrangement sunnyRoad() {
  Arrangement a;
  a.score = Score(104.0, 32);
  // A reference, not a copy: the progression set through it has to land in the score that is
  // returned with the arrangement.
  Score& s = a.score;
  // One chord for each of the 32 bars, in groups of eight that match the sections. Changing the
  // bar count means changing this list and the bar ranges below together.
  s.setProgression("G D Em C G D C D  G D Em C G D C D  Em C G D Em C Am D  C D Bm Em C D G D");
  // Bar ranges run from the first bar up to, but not including, the last, so 0-16, 16-24 and 24-32
  // meet without a gap or a doubled bar.
  add(a, {kick(0.46f), join(s.hits("x.....x.x.......", 0, 16), s.hits("x.....x...x.....", 16, 24),
                            s.hits("x.....x.x.....o.", 24, 32))});
  // Bar 31 is split off for a fill that leads from the end of the loop back into bar 0.
  add(a,
      {snare(1.0f), join(s.hits("....x.......x...", 0, 31), s.hits("....x..ox.o.xoxx", 31, 32))});
  add(a, {hat(0.8f, 0.035f), join(s.hits("x.o.x.o.x.o.x.oo", 0, 8, 0.003, 3),
                                  s.hits("xgogxgogxgogxgog", 8, 16, 0.003, 4),
                                  s.hits("x.o.x.o.x.o.x.o.", 16, 24, 0.003, 5),
                                  s.hits("xgogxgogxgogxgog", 24, 32, 0.003, 6))});
  // The open hat lands on step 14, just before the next bar, and stays out of bar 31 to leave room
  // for the snare fill.
  add(a, {hat(0.5f, 0.2f, -0.2f),
          join(s.hits("..............x.", 8, 16), s.hits("..............x.", 24, 31))});
  add(a, {crash(0.32f), crashes(s, {0, 8, 16, 24})});

  Voice bass;
  bass.saw = 0.6f;
  bass.sub = 0.7f;
  bass.cutoff = 260.0f;
  bass.filterEnv = 1300.0f;
  bass.filterDecay = 0.12f;
  // The whole of the note's frequency is added to the cutoff, so higher notes don't turn dull. A
  // 98 Hz note rests at 260 + 98 = 358 Hz and is struck at 1658.
  bass.keyTrack = 1.0f;
  bass.resonance = 1.1f;
  bass.attack = 0.004f;
  bass.decay = 0.25f;
  bass.sustain = 0.55f;
  bass.release = 0.06f;
  bass.drive = 0.3f;
  bass.placing = {0.46f, 0.0f, 0.0f, 0.0f};
  add(a, {bass, join(s.bass("R-.R..5.R-.R.O5.", 0, 16, 33), s.bass("R---..R.R---.5..", 16, 24, 33),
                     s.bass("R-.R..5.R-.R.O5.", 24, 32, 33))});

  add(a, {keys(0.27f, 1.8f, 0.1f),
          join(s.comp("x---.x-.x---.x-.", 0, 16, 55), s.comp("x-------x-------", 16, 24, 55),
               s.comp("x---.x-.x---.x-.", 24, 32, 55))});
  // The pad sounds only in bars 16 to 24, where the lead rests and the keys thin out to two chords
  // a bar.
  add(a, {pad(0.17f, 1400.0f), s.comp("x---------------", 16, 24, 60, 0.7f)});
  add(a, {pluck(0.7f, 0.35f, 0.3f), join(s.arpeggio("0.1.2.1.3.2.1.2.", 4, 8, 67, 0.6f),
                                         s.arpeggio("0.1.2.3.4.3.2.1.", 16, 24, 67, 0.7f))});

  Voice lead;
  lead.square = 0.55f;
  lead.saw = 0.35f;
  lead.unison = 2;
  lead.detuneCents = 7.0f;
  lead.width = 0.3f;
  lead.attack = 0.01f;
  lead.decay = 0.3f;
  lead.sustain = 0.75f;
  lead.release = 0.18f;
  lead.cutoff = 1900.0f;
  lead.filterEnv = 2400.0f;
  lead.filterDecay = 0.15f;
  lead.keyTrack = 0.5f;
  lead.resonance = 0.9f;
  lead.vibratoRate = 5.5f;
  lead.vibratoCents = 14.0f;
  lead.vibratoDelay = 0.2f;
  lead.placing = {0.46f, 0.1f, 0.3f, 0.28f};
  // Each quoted line adds up to 16 steps, one bar, with rests counted: the second is 2+2+6+2+2+2.
  // Only the start bar is given, so a wrong length would push everything after it out of place.
  // The first phrase fills bars 8 to 16; the second has seven lines and leaves bar 31 to the drum
  // fill.
  add(a, {lead, join(s.melody("B4:2 D5:2 G5:4 F#5:2 E5:2 D5:4 "
                              "A4:2 D5:2 F#5:6 E5:2 D5:2 -:2 "
                              "E5:3 G5:3 B5:2 A5:4 G5:4 "
                              "E5:6 D5:2 C5:4 -:4 "
                              "B4:2 D5:2 G5:4 A5:2 B5:2 D6:4 "
                              "C6:2 B5:2 A5:4 F#5:4 D5:4 "
                              "E5:2 G5:2 C6:4 B5:2 A5:2 G5:4 "
                              "A5:6 F#5:2 D5:4 -:4",
                              8),
                     s.melody("G5:4 E5:2 G5:2 C6:4 B5:4 "
                              "A5:4 F#5:2 A5:2 D6:8 "
                              "F#5:4 D5:2 F#5:2 B5:4 A5:4 "
                              "G5:6 F#5:2 E5:8 "
                              "E5:2 G5:2 C6:2 E6:2 D6:4 C6:4 "
                              "B5:2 A5:2 F#5:4 A5:4 D6:4 "
                              "B5:6 A5:2 G5:8",
                              24))});
  // Three steps is a dotted eighth, so the repeats fall between the beats and stay in time if the
  // tempo is changed. At 104 bpm a step is about 0.144 s and the echo about 0.43 s.
  a.effects.echoSeconds = s.stepSeconds() * 3.0;
  return a;
}

// 118 bpm in A minor: synthwave at night. Four on the floor, a pulsing octave bass and pads
// that breathe with the kick, an arpeggio through a long echo, a saw lead.
Arrangement nightDrive() {
  Arrangement a;
  a.score = Score(118.0, 32);
  Score& s = a.score;
  s.setProgression("Am F C G Am F C E  Am F C G Am F C E  F G Em Am Dm F G E  Am F C G Dm F E E");
  // Kept in a variable because the same notes are both played and used to duck other parts. The
  // sections are in bar order, which keeps the pump's hits ascending as Pump requires.
  const auto kicks = join(s.hits("x...x...x...x...", 0, 16), s.hits("x.......x.......", 16, 20),
                          s.hits("x...x...x...x...", 20, 32));
  for (const Note& k : kicks) a.pump.hits.push_back(k.start);
  // A beat at 118 bpm lasts about 0.51 s, so the ducked parts are back at full level well before
  // the next kick.
  a.pump.recovery = 0.16;
  add(a, {kick(0.47f), kicks});
  add(a, {clap(1.3f, 0.5f),
          join(s.hits("....x.......x...", 0, 31), s.hits("....x.......x...", 31, 32))});
  // This snare plays in the last bar only, as a fill over the clap's steady backbeat.
  add(a, {snare(0.5f, 0.3f), s.hits("........x.x.xxxx", 31, 32)});
  add(a, {hat(1.3f, 0.03f), s.hits("g.g.g.g.g.g.g.g.", 0, 32, 0.002, 7)});
  // The open hat rests in bars 16 to 20, where the kick drops to two hits a bar and the bass to
  // two long notes; all three return at bar 20, marked by an extra crash.
  add(a, {hat(0.5f, 0.09f, -0.2f),
          join(s.hits("..x...x...x...x.", 0, 16), s.hits("..x...x...x...x.", 20, 32))});
  add(a, {crash(0.28f), crashes(s, {0, 8, 16, 20, 24})});

  Voice bass;
  bass.saw = 1.0f;
  bass.sub = 0.5f;
  bass.cutoff = 200.0f;
  bass.filterEnv = 1700.0f;
  bass.filterDecay = 0.09f;
  bass.keyTrack = 0.8f;
  bass.resonance = 1.3f;
  bass.attack = 0.003f;
  bass.decay = 0.15f;
  bass.sustain = 0.4f;
  bass.release = 0.05f;
  bass.drive = 0.2f;
  // Bass and pad are the only ducked voices here, the pad more deeply at 0.6. The arpeggio and the
  // lead keep Voice's default of 0 and stay level over the kick.
  bass.pump = 0.45f;
  bass.placing = {0.62f, 0.0f, 0.0f, 0.0f};
  add(a, {bass, join(s.bass("R.R.R.R.R.R.R.R.", 0, 16, 33), s.bass("R-------R-------", 16, 20, 33),
                     s.bass("R.R.R.R.R.R.R.R.", 20, 32, 33))});
  add(a, {pad(0.2f, 1800.0f, 0.6f), s.comp("x---------------", 0, 32, 57, 0.75f)});
  add(a, {pluck(0.6f, -0.3f, 0.45f), join(s.arpeggio("0123210123453210", 8, 16, 69, 0.6f),
                                          s.arpeggio("0123210123453210", 16, 32, 69, 0.65f))});

  Voice lead;
  lead.saw = 1.0f;
  lead.unison = 3;
  lead.detuneCents = 10.0f;
  lead.width = 0.4f;
  lead.attack = 0.02f;
  lead.decay = 0.4f;
  lead.sustain = 0.8f;
  lead.release = 0.3f;
  lead.cutoff = 2300.0f;
  lead.filterEnv = 1800.0f;
  lead.filterDecay = 0.3f;
  // keyTrack is left at 0, so the filter opens to 2300 + 1800 = 4100 Hz and settles at 2300 for
  // low and high notes alike.
  lead.resonance = 0.8f;
  lead.vibratoRate = 5.0f;
  lead.vibratoCents = 18.0f;
  lead.vibratoDelay = 0.25f;
  lead.placing = {0.34f, 0.12f, 0.35f, 0.35f};
  add(a, {lead, join(s.melody("E5:4 A5:4 C6:4 B5:4 "
                              "A5:6 G5:2 F5:4 E5:4 "
                              "G5:4 E5:4 C5:4 E5:4 "
                              "D5:8 B4:4 D5:4 "
                              "E5:4 A5:4 C6:4 E6:4 "
                              "D6:6 C6:2 A5:8 "
                              "G5:4 C6:4 E6:4 D6:4 "
                              "B5:8 G#5:8",
                              8),
                     s.melody("A5:2 A5:2 C6:2 E6:2 -:2 D6:2 C6:4 "
                              "A5:2 A5:2 C6:2 F6:2 -:2 E6:2 C6:4 "
                              "G5:2 G5:2 C6:2 E6:2 -:2 D6:2 E6:4 "
                              "D6:8 B5:8 "
                              "F5:2 A5:2 D6:4 C6:2 A5:2 F5:4 "
                              "A5:4 C6:4 F6:4 E6:4 "
                              "E6:8 D6:4 B5:4 "
                              "G#5:8 -:8",
                              24))});
  a.effects.echoSeconds = s.stepSeconds() * 3.0;
  // Each repeat keeps 0.42 of the one before, so the third is down to about 0.18 of the first. The
  // value has to stay below 1 for the echo to die away.
  a.effects.echoFeedback = 0.42f;
  a.effects.reverbGain = 0.36f;
  a.effects.roomSize = 0.87f;
  return a;
}

// 84 bpm, swung, in D major: a lo-fi groove by the sea, the track a new player hears. Soft
// drums, a round bass, electric piano sevenths, a breathy flute-like lead and bells.
Arrangement coastline() {
  Arrangement a;
  // The only score given a third argument, the swing; the other tracks leave it at its default.
  a.score = Score(84.0, 24, 0.6);
  Score& s = a.score;
  s.setProgression(
      "Gmaj7 F#m7 Em7 A7 Gmaj7 F#m7 Em7 A7  Bm7 Gmaj7 Em7 A7 Dmaj7 Bm7 Em7 A7  "
      "Gmaj7 F#m7 Em7 A7 Gmaj7 F#m7 Em7 A7");
  // A copy of the shared kick, so the changes stay in this track. The drop is gentler, from 52 +
  // 85 = 137 Hz, with no drive and little click.
  Drum soft = kick(0.5f);
  soft.tone = 52.0f;
  soft.sweep = 85.0f;
  soft.toneDecay = 0.3f;
  soft.drive = 0.0f;
  soft.noiseLevel = 0.05f;
  add(a, {soft, s.hits("x.....x..x......", 0, 24, 0.004, 11)});
  Drum snap = snare(1.1f, 0.32f);
  snap.noiseHigh = 6000.0f;
  snap.noiseDecay = 0.1f;
  snap.tone = 205.0f;
  snap.toneLevel = 0.4f;
  add(a, {snap, s.hits("....x......gx...", 0, 24, 0.005, 12)});
  // The lowered top leaves a band of only 7000 to 9000 Hz, which takes the fizz off the hat.
  add(a, {hat(0.7f, 0.04f, 0.3f, 9000.0f), s.hits("xgxgxgxgxgxgxgxg", 0, 24, 0.006, 13)});

  Voice bass;
  bass.sine = 0.8f;
  bass.triangle = 0.5f;
  // Voice starts with a full saw, so a sound built from softer waves must switch it off; the flute
  // below does too.
  bass.saw = 0.0f;
  bass.sub = 0.3f;
  bass.cutoff = 600.0f;
  bass.filterEnv = 300.0f;
  bass.attack = 0.008f;
  bass.decay = 0.4f;
  bass.sustain = 0.6f;
  bass.release = 0.12f;
  bass.placing = {0.48f, 0.0f, 0.0f, 0.0f};
  add(a, {bass, s.bass("R---..R.5---.R..", 0, 24, 33)});
  add(a, {keys(0.34f, 1.3f, 0.18f), s.comp("x-----x-------..", 0, 24, 57, 0.75f)});
  add(a, {pad(0.14f, 900.0f), s.comp("x---------------", 8, 16, 62, 0.6f)});

  Voice flute;
  flute.saw = 0.0f;
  flute.sine = 0.8f;
  flute.triangle = 0.4f;
  flute.breath = 0.06f;
  flute.attack = 0.05f;
  flute.decay = 0.3f;
  flute.sustain = 0.85f;
  flute.release = 0.25f;
  flute.cutoff = 3000.0f;
  flute.vibratoRate = 4.8f;
  flute.vibratoCents = 16.0f;
  flute.vibratoDelay = 0.3f;
  flute.placing = {0.37f, 0.1f, 0.45f, 0.3f};
  // Eight lines of one bar each fill bars 8 to 16, with the pad under them. The bells play in bars
  // 4 to 8 and 16 to 24, so the two melodies take turns and never overlap.
  add(a, {flute, s.melody("F#5:4 A5:4 B5:6 A5:2 "
                          "F#5:8 D5:4 E5:4 "
                          "G5:4 F#5:2 E5:2 D5:4 B4:4 "
                          "C#5:8 E5:4 G5:4 "
                          "F#5:6 E5:2 D5:4 A4:4 "
                          "B4:4 D5:4 F#5:4 A5:4 "
                          "G5:6 F#5:2 E5:4 D5:4 "
                          "E5:8 C#5:4 -:4",
                          8)});
  add(a, {bell(0.2f, 0.3f), join(s.melody("-:2 B5:2 D6:2 F#6:2 -:8 "
                                          "-:2 A5:2 C#6:2 E6:2 -:8 "
                                          "-:2 G5:2 B5:2 D6:2 -:4 B5:4 "
                                          "C#6:8 -:8",
                                          4),
                                 s.melody("-:2 B5:2 D6:2 F#6:2 -:8 "
                                          "-:2 A5:2 C#6:2 E6:2 -:8 "
                                          "-:2 G5:2 B5:2 D6:2 -:4 B5:4 "
                                          "C#6:8 -:8 "
                                          "D6:2 B5:2 F#5:4 A5:8 "
                                          "C#6:2 A5:2 E5:4 F#5:8 "
                                          "B5:4 G5:4 E5:4 D5:4 "
                                          "E6:4 C#6:4 A5:4 G5:4",
                                          16))});
  a.effects.echoSeconds = s.stepSeconds() * 3.0;
  a.effects.reverbGain = 0.4f;
  // More damping than the default 0.3 makes the longer reverb darker, in keeping with the soft
  // drums.
  a.effects.damping = 0.45f;
  return a;
}

// 150 bpm in E minor: a fast drive. Driving eighths on a distorted bass, power chords, a
// square lead; a half-time break that builds back into the loop.
Arrangement redline() {
  Arrangement a;
  a.score = Score(150.0, 40);
  Score& s = a.score;
  s.setProgression(
      "Em C G D Em C G B  Em C G D Em C G B  C D Em Em C D B B  Em C G D Em C G B  "
      "Am C Em D Am C D B");
  // A copy, so that giving it new chords leaves `s` alone. The roots match bar for bar, but these
  // chords have no third, which would turn muddy under the heavy drive of the chord part. A change
  // to one progression needs the same change in the other.
  Score power = s;
  power.setProgression(
      "E5 C5 G5 D5 E5 C5 G5 B5  E5 C5 G5 D5 E5 C5 G5 B5  C5 D5 E5 E5 C5 D5 B5 B5  "
      "E5 C5 G5 D5 E5 C5 G5 B5  A5 C5 E5 D5 A5 C5 D5 B5");
  const auto kicks = join(s.hits("x.....x.x.......", 0, 8), s.hits("x.x...x.x.x...x.", 8, 16),
                          s.hits("x...x...x...x...", 16, 24), s.hits("x.x...x.x.x...x.", 24, 32),
                          s.hits("x...............", 32, 36), s.hits("x.....x.x.x.....", 36, 40));
  // The recovery stays at its default of 0.18 s. The closest kicks are two steps apart, 0.2 s at
  // 150 bpm, so even those leave the ducked parts time to come back.
  for (const Note& k : kicks) a.pump.hits.push_back(k.start);
  add(a, {kick(0.39f), kicks});
  // Bars 23 and 39 are fills into the next section and into the loop's start. In bars 32 to 36 a
  // single hit on step 8 replaces the two backbeats, which makes the break feel half as fast.
  add(a, {snare(0.93f, 0.22f),
          join(s.hits("....x.......x...", 0, 23), s.hits("....x...x.x.xxxx", 23, 24),
               s.hits("....x.......x...", 24, 32), s.hits("........x.......", 32, 36),
               s.hits("....x.......x...", 36, 39), s.hits("....x.x.xxxxXXXX", 39, 40))});
  add(a, {hat(0.8f, 0.03f), join(s.hits("x.o.x.o.x.o.x.o.", 0, 32, 0.002, 21),
                                 s.hits("x.o.x.o.x.o.x.o.", 36, 40, 0.002, 22))});
  // Takes over from the closed hat, which is silent in exactly these four bars.
  add(a, {hat(0.45f, 0.16f, -0.25f), s.hits("..x...x...x...x.", 32, 36)});
  add(a, {crash(0.33f), crashes(s, {0, 8, 16, 24, 32, 36})});

  Voice bass;
  bass.saw = 1.0f;
  bass.square = 0.3f;
  bass.sub = 0.4f;
  bass.cutoff = 330.0f;
  bass.filterEnv = 2000.0f;
  bass.filterDecay = 0.08f;
  bass.resonance = 1.0f;
  bass.attack = 0.003f;
  bass.decay = 0.12f;
  bass.sustain = 0.6f;
  bass.release = 0.04f;
  bass.drive = 0.8f;
  bass.pump = 0.25f;
  bass.placing = {0.57f, 0.0f, 0.0f, 0.0f};
  add(a, {bass, join(s.bass("R.R.R.R.R.R.O.5.", 0, 32, 33), s.bass("R-------R-------", 32, 36, 33),
                     s.bass("R.R.R.R.R.R.O.5.", 36, 40, 33))});

  Voice chords;
  chords.saw = 1.0f;
  chords.unison = 3;
  chords.detuneCents = 12.0f;
  chords.width = 0.7f;
  chords.attack = 0.004f;
  chords.decay = 0.3f;
  chords.sustain = 0.7f;
  chords.release = 0.08f;
  chords.cutoff = 2200.0f;
  chords.filterEnv = 1800.0f;
  chords.filterDecay = 0.15f;
  chords.drive = 2.5f;
  chords.pump = 0.3f;
  chords.placing = {0.21f, 0.0f, 0.15f, 0.0f};
  // The chords leave out bars 32 to 36, where the pad enters to hold the harmony, and join it
  // again from 36 for the build.
  add(a,
      {chords,
       join(power.comp("x-.x-.x-..x-x-..", 0, 8, 52), power.comp("x---x---x---x-x-", 8, 16, 52),
            power.comp("x-x-x-x-x-x-x-x-", 16, 24, 52), power.comp("x---x---x---x-x-", 24, 32, 52),
            power.comp("x-.x-.x-..x-x-..", 36, 40, 52))});
  add(a, {pad(0.17f, 1600.0f, 0.3f), s.comp("x---------------", 32, 40, 59, 0.7f)});
  add(a, {pluck(0.5f, 0.3f, 0.35f), join(s.arpeggio("0.2.1.3.2.4.3.1.", 16, 24, 64, 0.65f),
                                         s.arpeggio("0.2.1.3.2.4.3.1.", 32, 40, 64, 0.7f))});

  Voice lead;
  lead.square = 0.7f;
  lead.saw = 0.3f;
  lead.unison = 2;
  lead.detuneCents = 6.0f;
  lead.width = 0.25f;
  lead.attack = 0.005f;
  lead.decay = 0.2f;
  lead.sustain = 0.7f;
  lead.release = 0.12f;
  lead.cutoff = 2600.0f;
  lead.filterEnv = 2600.0f;
  lead.filterDecay = 0.1f;
  lead.vibratoRate = 6.0f;
  lead.vibratoCents = 12.0f;
  lead.vibratoDelay = 0.18f;
  lead.placing = {0.43f, -0.1f, 0.25f, 0.25f};
  // Eight bars, shared by the two sections that carry the tune. The last bar's D# is the major
  // third of the B chord there, so the chords at both places must stay in step with it.
  const char* hook =
      "E5:2 G5:2 B5:2 E6:2 D6:2 B5:2 G5:2 A5:2 "
      "G5:4 E5:4 G5:2 A5:2 B5:4 "
      "D6:2 B5:2 G5:2 D5:2 G5:4 A5:4 "
      "F#5:6 A5:2 D6:8 "
      "E6:2 D6:2 B5:2 G5:2 E5:2 G5:2 B5:2 D6:2 "
      "E6:4 C6:4 G5:4 E5:4 "
      "D6:2 B5:2 D6:2 G6:2 F#6:4 D6:4 "
      "D#6:8 B5:8";
  // The hook fills bars 8 to 16 and 24 to 32. The third melody runs from 32 to the loop's end in
  // long notes, some of them a whole bar of 16 steps.
  add(a, {lead, join(s.melody(hook, 8), s.melody(hook, 24),
                     s.melody("A5:8 C6:8 E6:8 D6:4 C6:4 B5:16 A5:8 F#5:8 "
                              "A5:4 C6:4 E6:4 A6:4 G6:8 E6:8 F#6:8 D6:8 D#6:16",
                              32, 0.8f))});
  a.effects.echoSeconds = s.stepSeconds() * 3.0;
  a.effects.reverbGain = 0.25f;
  return a;
}

}  // namespace

// Builds the whole arrangement anew on each call and returns it by value, so a caller may change
// its copy freely.
Arrangement arrangement(int track) {
  switch (track) {
    case 1:
      return sunnyRoad();
    case 2:
      return nightDrive();
    case 4:
      return redline();
    // Track 3 has no case of its own: it arrives here together with any number out of range, such
    // as 0 or 9, so an unknown choice still gets music. A new track needs its case above this.
    default:
      return coastline();
  }
}

}  // namespace content::music
