#include "content/music/Arrangement.h"

#include <cstring>
#include <type_traits>

namespace content::music {
namespace {

// Raise whenever Synth.cpp or Score.cpp changes what a track sounds like.
constexpr std::uint64_t kSynthVersion = 2;

struct Fnv {
  std::uint64_t hash = 1469598103934665603ull;
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    // Only types made of 4- and 8-byte numbers with no gaps between them, so no padding byte
    // with an unknown value is ever hashed.
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&v, sizeof v);
  }
};

// Made of 4-byte floats and ints only, so they hold no padding.
static_assert(alignof(Voice) == 4 && sizeof(Voice) % 4 == 0);
static_assert(alignof(Fm) == 4 && sizeof(Fm) % 4 == 0);
static_assert(alignof(Drum) == 4 && sizeof(Drum) % 4 == 0);

}  // namespace

std::uint64_t fingerprint(const Arrangement& a) {
  Fnv f;
  f.value(kSynthVersion);
  f.value(a.score.seconds());
  f.value(a.score.frames());
  for (const Part& part : a.parts) {
    f.value(part.instrument.index());
    std::visit([&f](const auto& instrument) { f.value(instrument); }, part.instrument);
    for (const Note& n : part.notes) {
      f.value(n.start);
      f.value(n.length);
      f.value(n.pitch);
      f.value(n.velocity);
    }
  }
  for (double hit : a.pump.hits) f.value(hit);
  f.value(a.pump.recovery);
  f.value(a.effects.reverbGain);
  f.value(a.effects.roomSize);
  f.value(a.effects.damping);
  f.value(a.effects.echoSeconds);
  f.value(a.effects.echoFeedback);
  f.value(a.effects.echoGain);
  f.value(a.effects.echoTone);
  f.value(a.rmsDbfs);
  return f.hash;
}

std::vector<std::int16_t> render(const Arrangement& a) {
  Bus bus(a.score.frames());
  Pump pump = a.pump;
  pump.loopSeconds = a.score.seconds();
  std::uint32_t seed = 1;
  for (const Part& part : a.parts)
    for (const Note& note : part.notes) {
      if (const auto* voice = std::get_if<Voice>(&part.instrument))
        play(*voice, note, bus, pump);
      else if (const auto* fm = std::get_if<Fm>(&part.instrument))
        play(*fm, note, bus);
      else
        play(std::get<Drum>(part.instrument), note, bus, seed++);
    }
  mixDown(bus, a.effects);
  return toPcm(bus, a.rmsDbfs);
}

}  // namespace content::music
