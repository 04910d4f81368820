/*
 * Turns a Replay into text and back. Replay::text writes the header lines and then one eventLine
 * per event. Replay::load reads a file whole and hands it to Replay::parse, which goes over the
 * same text twice: first for the header fields, then through InputScript::parse for the events.
 * Failures come back in the error string, and the Replay returned with one may be partly filled,
 * so error has to be checked before the result is used.
 */
#include "autopilot/Replay.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "autopilot/BuildFingerprint.h"
#include "platform/ads/LocalAdvertService.h"

namespace {

// The highest number parse accepts on the ads line; an outcome numbered above None would be
// refused.
constexpr int kLastAdvertOutcome = static_cast<int>(sb::AdvertOutcome::None);

const char* verbOf(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::Tap:
      return "tap";
    case InputEvent::Kind::Press:
      return "press";
    case InputEvent::Kind::Release:
      return "release";
    case InputEvent::Kind::Click:
      return "click";
    case InputEvent::Kind::Key:
      return "key";
  }
  return "tap";
}

// Doubles and floats written so that reading them back gives the same bits.
std::string exact(double v) {
  // Seventeen significant digits bring any double back exactly, and the longest result, such as
  // -1.2345678901234567e-308, takes 24 characters.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Takes one word and succeeds only if the number uses all of it: "12x" fails, as do "+5" and a
// value out of T's range. A failed read may still have changed value.
template <class T>
bool read(std::istringstream& words, T& value) {
  std::string word;
  if (!(words >> word)) return false;
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && ptr == word.data() + word.size();
}

}  // namespace

std::string eventLine(const InputEvent& e) {
  char time[32];
  std::snprintf(time, sizeof time, "%.9f", e.time);
  std::string line = std::string(time) + " " + verbOf(e.kind);
  if (!e.control.empty()) line += " " + e.control;
  return line;
}

std::string Replay::text() const {
  std::string t(kFirstLine);
  t += "\n# build " + build + "\n# seed " + std::to_string(seed) + "\n# car " +
       std::to_string(car) + "\n# score " + std::to_string(score) + "\n# daily " +
       std::to_string(daily) + "\n# ads " + std::to_string(adverts) + "\n# frames " +
       std::to_string(frames) + "\n# random";
  for (std::uint64_t s : random) t += " " + std::to_string(s);
  // parse reads these eight numbers by position, so both orders must change together; the
  // accumulator comes last.
  t += "\n# clock " + exact(clock.time) + " " + exact(clock.unscaledTime) + " " +
       std::to_string(clock.frameCount) + " " + exact(clock.timeScale) + " " +
       exact(clock.deltaTime) + " " + exact(clock.unscaledDeltaTime) + " " +
       exact(clock.interpolation) + " " + exact(accumulator) + "\n";
  // A line break inside a key would split its line in two. The key goes last because it may hold
  // spaces.
  for (const auto& [key, value] : store)
    if (key.find_first_of("\n#") == std::string::npos)
      t += "# store " + std::to_string(value) + " " + key + "\n";
  for (const InputEvent& e : events) t += eventLine(e) + "\n";
  return t;
}

Replay Replay::parse(std::string_view text, std::string& error) {
  Replay r;
  error.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Without a newline the whole text is the first line. On a blank one find_last_not_of gives
  // npos, and adding 1 wraps to 0, leaving an empty string.
  const std::string_view first = text.substr(0, text.find('\n'));
  if (first.substr(0, first.find_last_not_of("\r \t") + 1) != kFirstLine) {
    error = "not a replay: its first line is not \"" + std::string(kFirstLine) + "\"";
    return r;
  }
  // Only these fields and build are required; the others keep their defaults when absent.
  bool seed = false, randomSeen = false, clockSeen = false, frames = false;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Event lines are left to InputScript, and an unknown "# " field passes with ok still true.
    if (line.rfind("# ", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string field;
    words >> field;
    bool ok = true;
    if (field == "build") {
      ok = static_cast<bool>(words >> r.build);
    } else if (field == "seed") {
      ok = seed = read(words, r.seed);
    } else if (field == "car") {
      ok = read(words, r.car);
    } else if (field == "score") {
      ok = read(words, r.score);
    } else if (field == "daily") {
      ok = read(words, r.daily);
    } else if (field == "ads") {
      ok = read(words, r.adverts) && r.adverts >= 0 && r.adverts <= kLastAdvertOutcome;
    } else if (field == "frames") {
      ok = frames = read(words, r.frames);
    } else if (field == "random") {
      for (std::uint64_t& s : r.random) ok = ok && read(words, s);
      randomSeen = ok;
    } else if (field == "clock") {
      ok = read(words, r.clock.time) && read(words, r.clock.unscaledTime) &&
           read(words, r.clock.frameCount) && read(words, r.clock.timeScale) &&
           read(words, r.clock.deltaTime) && read(words, r.clock.unscaledDeltaTime) &&
           read(words, r.clock.interpolation) && read(words, r.accumulator);
      clockSeen = ok;
    } else if (field == "store") {
      std::int32_t value = 0;
      std::string key;
      // For "# store 5 Best Score" the value is 5 and the key is the rest of the line, "Best
      // Score".
      ok = read(words, value) && std::getline(words >> std::ws, key) && !key.empty();
      if (ok) {
        while (!key.empty() && (key.back() == '\r' || key.back() == ' ')) key.pop_back();
        r.store[key] = value;
      }
    }
    if (!ok) {
      error =
          "line " + std::to_string(number) + ": a replay's \"" + field + "\" line is not readable";
      return r;
    }
  }
  if (r.build.empty() || !seed || !randomSeen || !clockSeen || !frames) {
    error = "a replay's header needs its build, seed, random, clock and frames lines";
    return r;
  }
  if (r.build != buildFingerprint()) {
    error = "recorded by another build of the game (" + r.build + ", this is " +
            buildFingerprint() + "), which would play it differently";
    return r;
  }
  InputScript script = InputScript::parse(text);
  if (!script) {
    error = script.error;
    return r;
  }
  r.events = std::move(script.events);
  return r;
}

Replay Replay::load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path;
    return {};
  }
  std::stringstream text;
  // An empty file leaves the text empty, which parse refuses for its first line.
  text << file.rdbuf();
  return parse(text.str(), error);
}
