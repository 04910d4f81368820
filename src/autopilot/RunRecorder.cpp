#include "autopilot/RunRecorder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "autopilot/BuildFingerprint.h"
#include "autopilot/PedalFingers.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasSystem.h"
#include "run/DailyRoad.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"

namespace {

constexpr const char* kKeys[] = {"escape", "start", "back"};
// More pointers down at once than fingers on a screen and the keys that press controls.
constexpr std::size_t kHeldRoom = 16;

// The score a kept replay's header names; -1 when there is none to read.
int keptScore(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line))
    if (line.rfind("# score ", 0) == 0) return std::atoi(line.c_str() + 8);
  return -1;
}

// Written beside and then moved over the old file, so a crash never leaves half a replay.
void writeReplay(const std::string& path, const std::string& text) {
  const std::string part = path + ".part";
  std::FILE* out = std::fopen(part.c_str(), "wb");
  bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (out && std::fclose(out) != 0) written = false;
  if (written && std::rename(part.c_str(), path.c_str()) == 0) return;
  std::remove(part.c_str());
  std::fprintf(stderr, "switchback: cannot keep the replay %s\n", path.c_str());
}

}  // namespace

std::string replayStem(const std::string& storePath) {
  std::filesystem::path path = storePath.empty() ? sb::defaultStorePath() : storePath;
  return path.replace_extension().string();
}

RunRecorder::RunRecorder(sb::World& world, std::string stem, int adverts, double seconds)
    : stem_(std::move(stem)), adverts_(adverts) {
  run_.events.reserve(actionRoom(seconds));
  held_.reserve(kHeldRoom);
  if (auto* canvas = world.system<sb::CanvasSystem>())
    canvas->heard = [this](const sb::GameObject& control, const sb::PointerEvent& event, bool down,
                           bool inside) { heard(control, event, down, inside); };
}

void RunRecorder::sceneBuilding(sb::World& world) {
  keep();
  recording_ = world.sceneIndex() == content::kRunScene;
  started_ = false;
  held_.clear();
  if (!recording_) return;
  // The next run records into the last one's storage.
  std::vector<InputEvent> events = std::move(run_.events);
  events.clear();
  run_ = Replay{};
  run_.events = std::move(events);
  run_.build = buildFingerprint();
  run_.seed = world.random().seed();
  run_.random = world.random().state();
  run_.clock = world.time();
  run_.accumulator = world.stepAccumulator();
  run_.store = world.store().values();
  run_.car = world.store().getInt(keys::SelectedCar);
  run_.adverts = adverts_;
  if (DailyRoad* daily = DailyRoad::of(world)) run_.daily = daily->date.number();
  previous_ = beforePrevious_ = world.time().unscaledTime;
}

void RunRecorder::add(double time, InputEvent::Kind kind, std::string_view control) {
  if (recording_) run_.events.push_back({time, kind, std::string(control)});
}

void RunRecorder::heard(const sb::GameObject& control, const sb::PointerEvent& event, bool down,
                        bool inside) {
  if (!recording_) return;
  // The pause keys are written as keys, which press whatever they are bound to again.
  for (const char* name : kKeys) {
    sb::Key key;
    if (keyNamed(name, key) && event.id == sb::CanvasSystem::keyPointer(key)) return;
  }
  auto holding = [&](bool pedal) {
    return std::find_if(held_.begin(), held_.end(),
                        [&](const Held& h) { return h.pointer == event.id && h.pedal == pedal; });
  };
  if (!down) {
    if (auto pedal = holding(true); pedal != held_.end()) {
      add(previous_, InputEvent::Kind::Release, pedal->control);
      held_.erase(pedal);
    }
    if (auto pressed = holding(false); pressed != held_.end()) {
      // Replay ends the run it replays: it is no part of it.
      if (inside && std::string_view(pressed->control) != "replay")
        add(beforePrevious_, InputEvent::Kind::Click, pressed->control);
      held_.erase(pressed);
    }
    return;
  }
  bool pedal = false;
  const char* name = controlOf(control, pedal);
  if (!name) return;
  if (pedal) add(previous_, InputEvent::Kind::Press, name);
  if (auto same = holding(pedal); same != held_.end())
    same->control = name;
  else
    held_.push_back({event.id, name, pedal});
}

void RunRecorder::beginFrame(sb::World& world) {
  if (recording_) {
    ++run_.frames;
    const sb::Input& input = world.input();
    if (input.tapped()) add(previous_, InputEvent::Kind::Tap);
    for (const char* name : kKeys) {
      sb::Key key;
      if (keyNamed(name, key) && input.keyPressed(key)) add(previous_, InputEvent::Kind::Key, name);
    }
    if (GameScript::instance && GameScript::instance->gameStart) started_ = true;
    if (ScoreManager::instance) run_.score = ScoreManager::instance->score;
  }
  beforePrevious_ = previous_;
  previous_ = world.time().unscaledTime;
}

void RunRecorder::finish() { keep(); }

void RunRecorder::keep() {
  const bool worthKeeping = recording_ && started_;
  recording_ = false;
  if (!worthKeeping) return;
  // Clicks are written two frames back, so they may come before the last press.
  std::stable_sort(run_.events.begin(), run_.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
  // Copied, not moved: the next run records into this one's storage.
  last_ = run_;
  if (stem_.empty()) return;
  const std::string text = last_->text();
  writeReplay(lastPath(), text);
  if (last_->score > keptScore(bestPath())) writeReplay(bestPath(), text);
}
