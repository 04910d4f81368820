/*
 * Renders notes into a stereo bus that loops, then turns the mix into 16-bit PCM. The `play`
 * overloads build a note frame by frame from oscillators, noise, filters and falling levels, and
 * add it through `Writer`, which wraps tails round to the loop's start and feeds the reverb and
 * echo sends. `mixDown` belongs after the last `play`, as it uses up the sends, and `toPcm` comes
 * last, as it sets the loudness from the whole mix. Notes share nothing but the bus they are
 * summed into, and the noise is seeded, so the same input gives the same sound.
 */
#include "content/music/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::music {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Equal temperament around MIDI note 69 at 440 Hz: 81 gives 880. Fractional pitches work too.
double frequencyOf(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

// A fixed-seed generator, so every launch makes the same tracks.
struct Noise {
  // Must not start at 0: xorshift would stay there for good. Seeds are made odd with `| 1u` for
  // this reason.
  std::uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Scales the 32-bit state to the range -1 to 1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// A sine by table, with the phase in turns: the synthesizer spends most of its time on sines.
class SineTable {
 public:
  SineTable() {
    // The extra entry at the end closes the turn, so interpolating from the last segment can read
    // `i + 1` without wrapping.
    for (int i = 0; i <= kSize; ++i) table_[i] = std::sin(kTwoPi * i / kSize);
  }
  double operator()(double turns) const {
    const double at = (turns - std::floor(turns)) * kSize;
    const int i = static_cast<int>(at);
    const double f = at - i;
    return table_[i] + (table_[i + 1] - table_[i]) * f;
  }

 private:
  static constexpr int kSize = 4096;
  std::array<double, kSize + 1> table_{};
};

// Built on first use and then shared by the notes.
const SineTable& sine() {
  static const SineTable table;
  return table;
}

// A soft clip shaped like tanh, cheap enough for every frame of a driven voice.
double softClip(double x) {
  if (x > 3.0) return 1.0;
  if (x < -3.0) return -1.0;
  const double x2 = x * x;
  // At 3 this gives 3 * 36 / 108 = 1, so the curve meets the limits above without a jump.
  return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

// A level that falls by the same factor every frame: exp(-t / seconds), without an exp.
struct Fall {
  // The lower bound keeps a zero time from dividing by zero; such a level is gone after about one
  // frame.
  Fall(double seconds) : factor(std::exp(-1.0 / (std::max(seconds, 1e-5) * kRate))) {}
  double next() {
    // Returns the level before lowering it, so the first frame gets the full starting value.
    const double v = level;
    level *= factor;
    return v;
  }
  double level = 1.0;
  double factor;
};

// Band-limits the saw's and the square's jumps.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Simper's state-variable low-pass: stable however fast its cutoff moves.
struct LowPass {
  // `ic1` and `ic2` carry the filter's memory between frames. The coefficients start at zero, so
  // `tune` has to run before the first `step`.
  double ic1 = 0.0, ic2 = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0, k = 1.0;
  void tune(double cutoff, double q) {
    // The tangent runs off to infinity at half the sample rate, so the cutoff is held below that,
    // and above 20 Hz.
    const double g = std::tan(kPi * std::clamp(cutoff, 20.0, kRate * 0.45) / kRate);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double step(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return v2;
  }
};

// Attack, decay to sustain while held, then a release that reaches silence exactly, so no
// note ends on a step. Stepped one frame at a time.
class Envelope {
 public:
  // Attack and release have minimum lengths, so even a zero setting ramps instead of clicking.
  // Dividing the decay by 3 leaves about 5% of the way to the sustain level after `decay` seconds,
  // since exp(-3) is 0.05.
  Envelope(double attack, double decay, double sustain, double release, double held)
      : attack_(std::max(attack, 0.002) * kRate),
        sustain_(sustain),
        release_(std::max(release, 0.005) * kRate),
        held_(held * kRate),
        fall_(std::max(decay, 1e-4) / 3.0) {}
  std::size_t frames() const { return static_cast<std::size_t>(held_ + release_) + 1; }
  double next() {
    const double n = static_cast<double>(frame_++);
    if (n < held_) return last_ = holding(n);
    const double x = (n - held_) / release_;
    if (x >= 1.0) return 0.0;
    // Taken once, on the first released frame, from the level actually reached. A note let go
    // halfway through its attack fades from 0.5, not from full.
    if (releaseFrom_ < 0.0) releaseFrom_ = last_;
    return releaseFrom_ * (1.0 - x) * (1.0 - x);
  }

 private:
  double holding(double n) {
    if (n < attack_) return n / attack_;
    // `fall_` is first stepped when the attack ends, so the decay starts from 1 whatever the
    // attack's length.
    return sustain_ + (1.0 - sustain_) * fall_.next();
  }
  double attack_, sustain_, release_, held_;
  Fall fall_;
  std::size_t frame_ = 0;
  double last_ = 0.0;
  double releaseFrom_ = -1.0;
};

// Equal-power panning: the squares of the gains add up to 1. The centre gives 0.7071 on both
// sides, hard left gives 1 and 0.
void panGains(float pan, float& l, float& r) {
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  l = static_cast<float>(std::cos(angle));
  r = static_cast<float>(std::sin(angle));
}

// Writes one frame of a note round the loop.
struct Writer {
  Bus& bus;
  const Placing& placing;
  // The second modulo brings negative times in from the loop's end: in a loop of 1000 frames,
  // frame -10 becomes 990. The bus must hold at least one frame.
  std::size_t frame(double seconds) const {
    const auto n = static_cast<long long>(std::llround(seconds * kRate));
    const auto size = static_cast<long long>(bus.frames());
    return static_cast<std::size_t>(((n % size) + size) % size);
  }
  void add(std::size_t i, float l, float r) const {
    // A tail longer than what remains of the loop goes on at its start, so the loop joins without
    // a cut.
    if (i >= bus.frames()) i %= bus.frames();
    bus.left[i] += l * placing.gain;
    bus.right[i] += r * placing.gain;
    // The sends are mono and taken after the gain, so turning a voice down lowers its room and
    // echo as well.
    const float mono = 0.5f * (l + r) * placing.gain;
    bus.reverbSend[i] += mono * placing.reverb;
    bus.echoSend[i] += mono * placing.echo;
  }
};

// One comb of the room, with a damped feedback.
struct Comb {
  std::vector<float> line;
  std::size_t at = 0;
  float store = 0.0f;
  float step(float x, float feedback, float damp) {
    const float out = line[at];
    // A one-pole low-pass inside the feedback: the higher `damp`, the faster the highs die away.
    // The line's length is the delay in frames.
    store = out * (1.0f - damp) + store * damp;
    line[at] = x + store * feedback;
    if (++at == line.size()) at = 0;
    return out;
  }
};

struct AllPass {
  std::vector<float> line;
  std::size_t at = 0;
  float step(float x) {
    const float held = line[at];
    const float out = held - x;
    line[at] = x + held * 0.5f;
    if (++at == line.size()) at = 0;
    return out;
  }
};

}  // namespace

// `hits` must be sorted, as the search is binary. The gain is 1 - `depth` at a hit and climbs
// back, with about 37% of the dip left after `recovery` seconds.
float Pump::gain(double t, float depth) const {
  if (depth <= 0.0f || hits.empty()) return 1.0f;
  // The last hit at or before t, counting the loop's last hit before its start.
  auto it = std::upper_bound(hits.begin(), hits.end(), t);
  // In an 8 s loop with its last hit at 7.5, t = 0.25 lies 0.75 s after that hit.
  const double since = it == hits.begin() ? t + loopSeconds - hits.back() : t - *(it - 1);
  const double duck = std::exp(-since / recovery);
  return static_cast<float>(1.0 - depth * duck);
}

void play(const Voice& v, const Note& note, Bus& bus, const Pump& pump) {
  Envelope amp{v.attack, v.decay, v.sustain, v.release, note.length};
  const double base = frequencyOf(note.pitch);
  const int copies = std::max(1, v.unison);
  struct Copy {
    double phase, ratio;
    float l, r;
  };
  std::array<Copy, 8> copy{};
  // Seeded from pitch and start, so different notes tend to get different phases and breath, yet a
  // note sounds the same in each launch.
  Noise noise{static_cast<std::uint32_t>(note.pitch * 7919.0 + note.start * 104729.0) | 1u};
  for (int c = 0; c < copies && c < 8; ++c) {
    // Spreads the copies evenly from -1 to 1: three copies get -1, 0 and 1. The same value sets
    // detune and pan, so the flattest copy sits furthest left when `detuneCents` and `width` are
    // positive.
    const double spread = copies == 1 ? 0.0 : 2.0 * c / (copies - 1) - 1.0;
    copy[c].ratio = std::pow(2.0, spread * v.detuneCents / 1200.0);
    // Scattered starting phases keep the copies from adding up to one loud peak at the strike. A
    // single copy starts at 0.
    copy[c].phase = copies == 1 ? 0.0 : 0.5 * (noise.next() + 1.0);
    panGains(v.placing.pan + static_cast<float>(spread) * v.width, copy[c].l, copy[c].r);
  }
  const int used = std::min(copies, 8);
  // Copies at unrelated phases add in power rather than amplitude, so the root of their number
  // keeps the loudness about even.
  const float level = note.velocity / std::sqrt(static_cast<float>(used));
  double subPhase = 0.0;
  LowPass filterL, filterR;
  const Writer out{bus, v.placing};
  const std::size_t first = out.frame(note.start);
  const std::size_t count = amp.frames();
  const SineTable& sin = sine();
  // A full-scale input of 1 comes out of the drive as 1 again, so more drive adds colour more than
  // peak level.
  const double drive = 1.0 + v.drive, driveMakeUp = 1.0 / softClip(drive);
  Fall filterFall(std::max(v.filterDecay, 1e-3f) / 16.0);
  for (std::size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kRate;
    // Tuning takes a tangent, so it is done once in 16 frames. `filterFall` is stepped here too,
    // which is why its time was divided by 16. Frame 0 is included, so the filters are tuned
    // before their first step.
    if (n % 16 == 0) {
      const double cutoff = v.cutoff + v.keyTrack * base + v.filterEnv * filterFall.next();
      filterL.tune(cutoff, v.resonance);
      filterR.tune(cutoff, v.resonance);
    }
    double bend = 1.0;
    if (v.vibratoCents > 0.0f && t > v.vibratoDelay) {
      // The vibrato fades in over 0.3 s once its delay has passed.
      const double depth = std::min(1.0, (t - v.vibratoDelay) / 0.3) * v.vibratoCents;
      bend = 1.0 + depth * sin(v.vibratoRate * t) * (0.69314718 / 1200.0);
    }
    double l = 0.0, r = 0.0;
    for (int c = 0; c < used; ++c) {
      Copy& k = copy[c];
      const double dt = base * k.ratio * bend / kRate;
      double s = 0.0;
      if (v.saw != 0.0f) s += v.saw * (2.0 * k.phase - 1.0 - polyBlep(k.phase, dt));
      if (v.square != 0.0f) {
        // The square also jumps at half a turn, so the second jump is smoothed with the phase
        // shifted by 0.5.
        const double half = std::fmod(k.phase + 0.5, 1.0);
        s += v.square * ((k.phase < 0.5 ? 1.0 : -1.0) + polyBlep(k.phase, dt) - polyBlep(half, dt));
      }
      if (v.triangle != 0.0f) s += v.triangle * (1.0 - 4.0 * std::abs(k.phase - 0.5));
      if (v.sine != 0.0f) s += v.sine * sin(k.phase);
      k.phase += dt;
      if (k.phase >= 1.0) k.phase -= 1.0;
      l += s * k.l;
      r += s * k.r;
    }
    if (v.sub != 0.0f) {
      // Runs at half the note's frequency, an octave below. It skips the copies' panning, so
      // 0.7071 gives it the level of a centred one.
      const double s = v.sub * sin(subPhase) * 0.7071;
      subPhase += base * bend * 0.5 / kRate;
      if (subPhase >= 1.0) subPhase -= 1.0;
      l += s;
      r += s;
    }
    if (v.breath != 0.0f) {
      const double s = v.breath * noise.next() * 0.5;
      l += s;
      r += s;
    }
    l = filterL.step(l);
    r = filterR.step(r);
    if (v.drive > 0.0f) {
      l = softClip(l * drive) * driveMakeUp;
      r = softClip(r * drive) * driveMakeUp;
    }
    // The amplitude comes after filter and drive, so the tone of the drive does not thin out as
    // the note fades.
    const double gain = amp.next() * level * pump.gain(note.start + t, v.pump);
    out.add(first + n, static_cast<float>(l * gain), static_cast<float>(r * gain));
  }
}

void play(const Fm& fm, const Note& note, Bus& bus) {
  Envelope amp{fm.attack, fm.decay, fm.sustain, fm.release, note.length};
  const double f = frequencyOf(note.pitch);
  const double detune = std::pow(2.0, fm.detuneCents / 1200.0);
  float l = 0.0f, r = 0.0f;
  panGains(fm.placing.pan, l, r);
  const Writer out{bus, fm.placing};
  const std::size_t first = out.frame(note.start);
  const std::size_t count = amp.frames();
  const SineTable& sin = sine();
  // Harder strikes are brighter.
  Fall index(fm.indexDecay / 1.1);
  // Phases here are in turns, so the index in radians is divided by 2 pi. Velocity 1 gives the
  // full index, 0.5 gives 80% of it.
  index.level = fm.index * (0.6 + 0.4 * note.velocity) / kTwoPi;
  double carrier = 0.0, second = 0.0, modulator = 0.0;
  for (std::size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double m = index.next() * sin(modulator);
    double s = sin(carrier + m);
    // The second carrier shares the modulator and beats slowly against the first. Halving the sum
    // keeps the peak within 1.
    if (fm.detuneCents != 0.0f) s = 0.5 * (s + sin(second + m));
    carrier += f / kRate;
    second += f * detune / kRate;
    modulator += f * fm.ratio / kRate;
    // Keeping the phases within one turn preserves their precision in long notes. `floor` also
    // copes with a step of more than a turn, which a high ratio could cause.
    carrier -= std::floor(carrier);
    second -= std::floor(second);
    modulator -= std::floor(modulator);
    double gain = amp.next() * note.velocity;
    if (fm.tremoloDepth > 0.0f)
      gain *= 1.0 - fm.tremoloDepth * 0.5 * (1.0 + sin(fm.tremoloRate * t));
    const auto v = static_cast<float>(s * gain);
    out.add(first + n, v * l, v * r);
  }
}

// The note's pitch and length are not read: the drum's own decays decide how long it sounds.
void play(const Drum& d, const Note& note, Bus& bus, std::uint32_t seed) {
  float l = 0.0f, r = 0.0f;
  panGains(d.placing.pan, l, r);
  const Writer out{bus, d.placing};
  const std::size_t first = out.frame(note.start);
  const double longest = std::max(d.toneLevel > 0.0f ? d.toneDecay : 0.0f, d.noiseDecay);
  // After seven time constants a level is down to exp(-7), about 0.001, or -60 dB. Claps get extra
  // time for their repeated strikes.
  const auto count = static_cast<std::size_t>((longest * 7.0 + 0.01 * d.claps) * kRate);
  Noise noise{seed | 1u};
  // The noise's band: a one-pole high-pass into a one-pole low-pass.
  const double hp = std::exp(-kTwoPi * d.noiseLow / kRate);
  const double lp = 1.0 - std::exp(-kTwoPi * d.noiseHigh / kRate);
  double hpIn = 0.0, hpOut = 0.0, lpOut = 0.0, phase = 0.0;
  const SineTable& sin = sine();
  Fall sweep(d.sweepTime), body(d.toneDecay), tail(d.noiseDecay);
  for (std::size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kRate;
    double s = 0.0;
    if (d.toneLevel > 0.0f && d.tone > 0.0f) {
      // The pitch starts at `tone` + `sweep` and falls to `tone`. The phase is accumulated, so the
      // changing frequency makes no jumps.
      const double f = d.tone + d.sweep * sweep.next();
      phase += f / kRate;
      phase -= std::floor(phase);
      s += d.toneLevel * sin(phase) * body.next();
    }
    if (d.noiseLevel > 0.0f) {
      const double x = noise.next();
      hpOut = hp * (hpOut + x - hpIn);
      hpIn = x;
      lpOut += lp * (hpOut - lpOut);
      double strike = tail.next();
      if (d.claps > 1) {
        const double gap = 0.011;
        const double last = gap * (d.claps - 1);
        // With three claps, strikes begin at 0 and 11 ms and die within a few milliseconds; the
        // third, at 22 ms, rings out with the full noise decay.
        strike =
            t < last ? std::exp(-std::fmod(t, gap) / 0.003) : std::exp(-(t - last) / d.noiseDecay);
      }
      s += d.noiseLevel * lpOut * strike;
    }
    // A short fade-in keeps the strike from clicking (the body still snaps), and the last
    // tenth fades what is left of the tail.
    s *= std::min(1.0, t / 0.0008) * std::min(1.0, 10.0 * static_cast<double>(count - n) / count);
    if (d.drive > 0.0f) s = softClip(s * (1.0 + d.drive)) / softClip(1.0 + d.drive);
    const auto v = static_cast<float>(s * note.velocity);
    out.add(first + n, v * l, v * r);
  }
}

// Run this once, after the notes: it frees the sends, which `Writer::add` writes to.
void mixDown(Bus& bus, const Effects& fx) {
  const std::size_t size = bus.frames();
  // Freeverb's tunings, the right channel's lines a little longer for width.
  const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int passes[4] = {556, 441, 341, 225};
  std::array<Comb, 16> comb;
  std::array<AllPass, 8> pass;
  for (int c = 0; c < 8; ++c) {
    comb[c].line.assign(combs[c], 0.0f);
    comb[c + 8].line.assign(combs[c] + 23, 0.0f);
  }
  for (int a = 0; a < 4; ++a) {
    pass[a].line.assign(passes[a], 0.0f);
    pass[a + 4].line.assign(passes[a] + 23, 0.0f);
  }
  // Has to come to at least one frame, because the echo lines are read before their position
  // wraps.
  const auto echoFrames = static_cast<std::size_t>(fx.echoSeconds * kRate);
  std::vector<float> echoL(echoFrames, 0.0f), echoR(echoFrames, 0.0f);
  std::size_t echoAt = 0;
  float toneL = 0.0f, toneR = 0.0f;
  // The effects read only the sends, so the second round adds its output to the dry sound in
  // place.
  for (int round = 0; round < 2; ++round) {
    // The first round's output is dropped. It fills the delay lines, so the tails at the loop's
    // end are already sounding when the second round reaches the start.
    for (std::size_t i = 0; i < size; ++i) {
      const float in = bus.reverbSend[i] * 0.015f;
      float roomL = 0.0f, roomR = 0.0f;
      for (int c = 0; c < 8; ++c) {
        roomL += comb[c].step(in, fx.roomSize, fx.damping);
        roomR += comb[c + 8].step(in, fx.roomSize, fx.damping);
      }
      for (int a = 0; a < 4; ++a) {
        roomL = pass[a].step(roomL);
        roomR = pass[a + 4].step(roomR);
      }
      // Ping-pong: the send goes in on the left, every repeat crosses over.
      const float outL = echoL[echoAt], outR = echoR[echoAt];
      // A one-pole low-pass in the echo's feedback: below 1, `echoTone` makes each repeat duller
      // than the one before.
      toneL += fx.echoTone * (outL - toneL);
      toneR += fx.echoTone * (outR - toneR);
      echoL[echoAt] = bus.echoSend[i] + toneR * fx.echoFeedback;
      echoR[echoAt] = toneL * fx.echoFeedback;
      if (++echoAt == echoFrames) echoAt = 0;
      if (round == 1) {
        bus.left[i] += roomL * fx.reverbGain + outL * fx.echoGain;
        bus.right[i] += roomR * fx.reverbGain + outR * fx.echoGain;
      }
    }
  }
  // A minute of sends is 20 MB that nothing needs any more.
  std::vector<float>().swap(bus.reverbSend);
  // Swapping with an empty vector hands the memory back, which `clear` need not do.
  std::vector<float>().swap(bus.echoSend);
}

// Changes the bus in place, so a second call would filter the sound again.
std::vector<std::int16_t> toPcm(Bus& bus, double rmsDbfs) {
  const std::size_t size = bus.frames();
  // A high-pass at 20 Hz takes out any offset. Its first round only settles it, from the
  // loop's end into its start; the second writes in place.
  const double a = std::exp(-kTwoPi * 20.0 / kRate);
  std::vector<float>& l = bus.left;
  std::vector<float>& r = bus.right;
  double inL = 0, inR = 0, outL = 0, outR = 0;
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < size; ++i) {
      const double xl = l[i], xr = r[i];
      outL = a * (outL + xl - inL);
      inL = xl;
      outR = a * (outR + xr - inR);
      inR = xr;
      if (round == 1) {
        l[i] = static_cast<float>(outL);
        r[i] = static_cast<float>(outR);
      }
    }
  double sum = 0.0;
  for (std::size_t i = 0; i < size; ++i) sum += double(l[i]) * l[i] + double(r[i]) * r[i];
  // Measured over both channels together, which keeps the stereo balance. The tiny term avoids
  // dividing by zero on a silent bus, whose samples then stay 0.
  const double rms = std::sqrt(sum / (2.0 * static_cast<double>(size)) + 1e-20);
  // For a target of -20 dBFS the wanted level is 0.1, so a mix measured at 0.05 is doubled. Peaks
  // are softened after this, so the final level can end up slightly lower.
  const double scale = std::pow(10.0, rmsDbfs / 20.0) / rms;
  // Above the knee, peaks bend smoothly towards the ceiling instead of clipping.
  const double knee = 0.7, ceiling = 0.89;
  auto soften = [&](double x) {
    const double m = std::abs(x);
    if (m <= knee) return x;
    const double over = (m - knee) / (ceiling - knee);
    // tanh starts with slope 1, so the curve leaves the knee without a corner. A peak of 0.89
    // becomes 0.7 + 0.19 * 0.76, about 0.845.
    return std::copysign(knee + (ceiling - knee) * std::tanh(over), x);
  };
  std::vector<std::int16_t> pcm(2 * size);
  Noise dither{0x5eedu};
  for (std::size_t i = 0; i < size; ++i) {
    const double shaped[2] = {soften(l[i] * scale), soften(r[i] * scale)};
    for (int c = 0; c < 2; ++c) {
      // Two uniform values make triangular noise of up to one 16-bit step, which turns rounding
      // error into steady hiss rather than distortion in quiet passages.
      const double tpdf = 0.5 * (dither.next() + dither.next());
      const double v = std::clamp(shaped[c] * 32767.0 + tpdf, -32767.0, 32767.0);
      // Samples are interleaved, left before right.
      pcm[2 * i + c] = static_cast<std::int16_t>(std::lround(v));
    }
  }
  return pcm;
}

}  // namespace content::music
