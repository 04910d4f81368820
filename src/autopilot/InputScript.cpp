/*
 * Turns the text of a timed action list into events sorted by time, or into an error naming the
 * first bad line. A file is read whole and handed to the parser, which cuts off comments, splits
 * each line into words and checks them before an event is added. Button names are checked against
 * the table that later finds the widgets, so a misspelt one fails at parsing rather than during
 * the run. A script with an error holds no events.
 */
#include "autopilot/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "autopilot/PedalFingers.h"
#include "platform/core/Printable.h"

namespace {

// A bad line is echoed this far: enough to find it, never a screenful.
constexpr std::size_t kMostEchoed = 60;

bool knownControl(std::string_view name) {
  return name == "gas" || name == "brake" || name == "left" || name == "right";
}

// Also takes off the carriage return that Windows line endings leave. The cast matters:
// std::isspace is undefined for a negative char, as a UTF-8 byte can be.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

// Rounds up, so 0.01 seconds still gets room for 1 action, and 90.5 seconds gets 1448.
std::size_t actionRoom(double seconds) {
  constexpr double kMostPerSecond = 16.0;
  constexpr std::size_t kUnknownLength = 8192;
  if (seconds <= 0.0) return kUnknownLength;
  return static_cast<std::size_t>(std::ceil(seconds * kMostPerSecond));
}

// Leaves `key` untouched when it returns false, so callers must test the result first.
bool keyNamed(std::string_view name, sb::Key& key) {
  static constexpr std::pair<std::string_view, sb::Key> kKeys[] = {
      {"escape", sb::Key::Escape},
      {"start", sb::Key::ControllerStart},
      {"back", sb::Key::ControllerBack}};
  for (const auto& [n, k] : kKeys)
    if (n == name) {
      key = k;
      return true;
    }
  return false;
}

InputScript InputScript::parse(std::string_view text) {
  InputScript script;
  int number = 0;
  // Editors on some systems start a UTF-8 file with a byte order mark.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; npos + 1 would wrap to 0 and read the same text forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so the number matches the one an editor
    // shows.
    ++number;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;

    // Missing words stay empty and fail the name checks below: "1.0 press" is refused for its
    // empty control. A fourth word lands in `extra`.
    std::istringstream words{std::string(line)};
    std::string timeWord, verb, control, extra;
    words >> timeWord >> verb >> control >> extra;
    auto fail = [&](const std::string& why) {
      script.events.clear();
      script.error = "line " + std::to_string(number) + ": " + why + " in \"" +
                     sb::printable(line, kMostEchoed) + "\"";
      return script;
    };
    InputEvent event;
    // The whole word must be used up, so "1.5s" is refused. from_chars accepts "inf" and "nan",
    // hence the isfinite test.
    const auto [ptr, ec] =
        std::from_chars(timeWord.data(), timeWord.data() + timeWord.size(), event.time);
    if (ec != std::errc() || ptr != timeWord.data() + timeWord.size() ||
        !std::isfinite(event.time) || event.time < 0)
      return fail("the time must be a number of seconds, 0 or more");
    if (verb == "tap") {
      if (!control.empty()) return fail("tap takes nothing after it");
      event.kind = InputEvent::Kind::Tap;
    } else if (verb == "press" || verb == "release") {
      if (!knownControl(control)) return fail("the control must be gas, brake, left or right");
      if (!extra.empty()) return fail("unexpected words after the control");
      event.kind = verb == "press" ? InputEvent::Kind::Press : InputEvent::Kind::Release;
      event.control = control;
    } else if (verb == "click") {
      if (!knownButton(control)) return fail("no button of that name");
      if (!extra.empty()) return fail("unexpected words after the button");
      event.kind = InputEvent::Kind::Click;
      event.control = control;
    } else if (verb == "key") {
      // Needed only for the check; the event keeps the key's name.
      sb::Key key;
      if (!keyNamed(control, key)) return fail("the key must be escape, start or back");
      if (!extra.empty()) return fail("unexpected words after the key");
      event.kind = InputEvent::Kind::Key;
      event.control = control;
    } else {
      return fail("the action must be tap, press, release, click or key");
    }
    script.events.push_back(event);
  }
  // Stable, so a press and release written with the same time keep their order.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
  return script;
}

InputScript InputScript::load(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    InputScript script;
    script.error = "cannot read " + path;
    return script;
  }
  std::stringstream text;
  text << file.rdbuf();
  return parse(text.str());
}
