// How far the driver bot gets: for each car and seed, a headless run of scene 0 on a fresh
// in-memory store (tutorial done) until the car falls or the game-time budget is spent, printing
// the platforms passed. Each run is its own process, so runs go side by side.
//
//   build/bot_distance [--seeds 1-10] [--cars 0,7,13,20] [--seconds 1500] [--jobs 8] [--need 1000]
//                      [--trace] [--log] [--pace] [--watch 340-346]
//
// Prints one line per run, then per car how many seeds reached the needed count; exits 1 when a
// car falls short on more than one seed of ten.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/DriverBot.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/MemoryStore.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "track/StartAt.h"
#include "vehicle/CarSelect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Run {
  int car;
  int seed;
};

// The road piece under the car, by the name of its template's root.
std::string pieceUnder(sb::World& world, const sb::GameObject& car) {
  auto* physics = world.system<sb::PhysicsWorld>();
  sb::RaycastHit hit;
  const sb::Vec3 at = car.transform().position();
  if (!physics || !physics->raycast(at + sb::Vec3(0, 1, 0), {0, -1, 0}, 6.0f, &hit,
                                    car.getComponent<sb::RigidBody>()))
    return "";
  if (!hit.object) return "";
  const sb::Transform* t = &hit.object->transform();
  while (t->parent()) t = t->parent();
  return t->gameObject().name();
}

// The car and what the bot made of the road, in one line of a trace.
std::string traceLine(sb::World& world, long long frame) {
  if (!CarSelect::instance) return "";
  const sb::GameObject* car =
      CarSelect::instance->CarArray[CarSelect::instance->selected_car].get();
  const auto* body = car ? car->getComponent<sb::RigidBody>() : nullptr;
  const DriverBot* bot = world.system<DriverBot>();
  if (!body || !bot) return "";
  const sb::Vec3 p = car->transform().position(), v = body->velocity(),
                 f = car->transform().forward();
  const DriverBot::Reading& r = bot->reading();
  char line[360];
  std::snprintf(
      line, sizeof line,
      "  %7.2f s pos %7.2f %6.2f %7.2f v %6.2f %6.2f %6.2f fwd %5.2f %5.2f %5.2f "
      "right %5.2f head %5.2f aim %5.2f %c%c pass %s %5.1f %5.2f line %5.2f allow %5.2f on %s",
      frame * kFrame, p.x, p.y, p.z, v.x, v.y, v.z, f.x, f.y, f.z, r.right, r.heading, r.aim,
      r.steer < 0   ? 'L'
      : r.steer > 0 ? 'R'
                    : '-',
      r.gas ? 'G' : '-',
      r.line == 0.0f ? "-   "
      : r.pad        ? "pad "
                     : "mine",
      r.along, r.beside, r.line, std::sqrt(r.allowed), pieceUnder(world, *car).c_str());
  return line;
}

// One run; prints its line and returns the platforms passed.
bool gTrace = false;
bool gLog = false;                       // a line a second of the whole run
std::optional<StartAt::Piece> gStartAt;  // a set piece laid straight after the opening
bool gPace = false;  // where the run's time went, by the kind of piece under the car
double gWatchFrom = -1.0, gWatchTo = -1.0;  // seconds of a run traced every other frame

// Time, speed and time off the gas on each kind of piece, and how many of each were driven.
struct Pace {
  int pieces = 0;
  double seconds = 0.0, distance = 0.0, offGas = 0.0;
};

int drive(const Run& run, double seconds) {
  sb::World world(std::make_unique<sb::MemoryStore>(), static_cast<std::uint64_t>(run.seed));
  sb::installEngineSystems(world, sb::EngineConfig{true});
  world.addSystem<DriverBot>();
  if (gStartAt) world.addSystem<StartAt>(*gStartAt);
  content::registerScenes(world);
  world.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  world.store().setInt(keys::SelectedCar, run.car);
  world.loadSceneNow(content::kRunScene);
  const long long frames = static_cast<long long>(seconds / kFrame);
  std::string lastPiece;
  sb::Vec3 lastAt(0.0f);
  long long i = 0;
  // With --trace, the last six seconds before a fall, a line every sixth of a second.
  std::vector<std::string> trace;
  std::map<std::string, Pace> pace;
  std::size_t seenActions = 0;
  bool gas = false;
  for (; i < frames; ++i) {
    world.frame(kFrame);
    if (GameScript::instance && GameScript::instance->gameOver) break;
    if (gTrace && i % 10 == 0) {
      trace.push_back(traceLine(world, i));
      if (trace.size() > 36) trace.erase(trace.begin());
    }
    if (i % 2 == 0 && i * kFrame >= gWatchFrom && i * kFrame <= gWatchTo)
      std::printf("%s\n", traceLine(world, i).c_str());
    if (i % 10 == 0 && CarSelect::instance) {
      const sb::GameObject* car =
          CarSelect::instance->CarArray[CarSelect::instance->selected_car].get();
      if (car) {
        std::string under = pieceUnder(world, *car);
        if (gLog && i % 60 == 0) {
          const auto* body = car->getComponent<sb::RigidBody>();
          const sb::Vec3 p = car->transform().position();
          std::printf("  log %6.0f s platforms %4d speed %5.2f at %7.1f %5.1f %7.1f on %s\n",
                      i * kFrame, ScoreManager::instance ? ScoreManager::instance->score : 0,
                      body ? glm::length(body->velocity()) : 0.0f, p.x, p.y, p.z, under.c_str());
        }
        if (!under.empty()) {
          if (gPace && under != lastPiece) ++pace[under].pieces;
          lastPiece = under;
          lastAt = car->transform().position();
        }
      }
    }
    if (gPace && GameScript::instance && GameScript::instance->gameStart && CarSelect::instance) {
      const std::vector<InputEvent>& actions = world.system<DriverBot>()->actions();
      for (; seenActions < actions.size(); ++seenActions)
        if (actions[seenActions].control == "gas")
          gas = actions[seenActions].kind == InputEvent::Kind::Press;
      const sb::GameObject* car =
          CarSelect::instance->CarArray[CarSelect::instance->selected_car].get();
      const auto* body = car ? car->getComponent<sb::RigidBody>() : nullptr;
      Pace& p = pace[lastPiece.empty() ? "(none)" : lastPiece];
      p.seconds += kFrame;
      p.distance += body ? glm::length(body->velocity()) * kFrame : 0.0f;
      p.offGas += gas ? 0.0 : kFrame;
    }
  }
  const int platforms = ScoreManager::instance ? ScoreManager::instance->score : 0;
  const bool fell = GameScript::instance && GameScript::instance->gameOver;
  std::printf("car %2d seed %2d platforms %5d  %s at %.0f s%s%s (%.1f %.1f %.1f)\n", run.car,
              run.seed, platforms, fell ? "fell" : "drove on", i * kFrame, fell ? " after " : "",
              fell ? lastPiece.c_str() : "", lastAt.x, lastAt.y, lastAt.z);
  if (fell)
    for (const std::string& line : trace) std::printf("%s\n", line.c_str());
  for (const auto& [piece, p] : pace)
    std::printf(
        "  pace car %2d seed %2d %-24s pieces %4d  %7.1f s  %5.2f units/s  off the gas %4.1f%%\n",
        run.car, run.seed, piece.c_str(), p.pieces, p.seconds,
        p.seconds > 0.0 ? p.distance / p.seconds : 0.0,
        p.seconds > 0.0 ? 100.0 * p.offGas / p.seconds : 0.0);
  std::fflush(stdout);
  return platforms;
}

std::vector<int> parseList(const char* text) {
  std::vector<int> out;
  std::string s(text);
  std::size_t at = 0;
  while (at < s.size()) {
    std::size_t comma = s.find(',', at);
    std::string item = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (std::size_t dash = item.find('-'); dash != std::string::npos && dash > 0) {
      for (int v = std::atoi(item.c_str()); v <= std::atoi(item.c_str() + dash + 1); ++v)
        out.push_back(v);
    } else if (!item.empty()) {
      out.push_back(std::atoi(item.c_str()));
    }
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> seeds = parseList("1-10"), cars = parseList("0,7,13,20");
  double seconds = 1500.0;
  int jobs = 8, need = 1000;
  for (int i = 1; i < argc; i += 2) {
    if (!std::strcmp(argv[i], "--trace") || !std::strcmp(argv[i], "--log") ||
        !std::strcmp(argv[i], "--pace")) {
      (argv[i][2] == 't' ? gTrace : argv[i][2] == 'l' ? gLog : gPace) = true;
      --i;
    } else if (i + 1 >= argc) {
      std::fprintf(stderr, "bot_distance: %s needs a value\n", argv[i]);
      return 2;
    } else if (!std::strcmp(argv[i], "--seeds"))
      seeds = parseList(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--cars"))
      cars = parseList(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seconds"))
      seconds = std::atof(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--watch")) {
      gWatchFrom = std::atof(argv[i + 1]);
      const char* dash = std::strchr(argv[i + 1] + 1, '-');
      gWatchTo = dash ? std::atof(dash + 1) : gWatchFrom;
    } else if (!std::strcmp(argv[i], "--jobs"))
      jobs = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--start-at")) {
      gStartAt = StartAt::parse(argv[i + 1]);
      if (!gStartAt) {
        std::fprintf(stderr, "bot_distance: unknown set piece %s\n", argv[i + 1]);
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--need"))
      need = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "bot_distance: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  std::vector<Run> runs;
  for (int car : cars)
    for (int seed : seeds) runs.push_back({car, seed});

  // Each child reports its platforms through its exit status's pipe.
  std::map<pid_t, std::pair<Run, int>> running;
  std::map<int, std::vector<int>> byCar;
  std::size_t next = 0;
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
      int pipeEnds[2];
      if (pipe(pipeEnds) != 0) return 1;
      const pid_t pid = fork();
      if (pid == 0) {
        close(pipeEnds[0]);
        const int platforms = drive(runs[next], seconds);
        if (write(pipeEnds[1], &platforms, sizeof platforms) != sizeof platforms) _exit(1);
        _exit(0);
      }
      close(pipeEnds[1]);
      running[pid] = {runs[next], pipeEnds[0]};
      ++next;
    }
    int status = 0;
    const pid_t done = wait(&status);
    if (done < 0) break;
    auto it = running.find(done);
    if (it == running.end()) continue;
    int platforms = -1;
    if (read(it->second.second, &platforms, sizeof platforms) != sizeof platforms) platforms = -1;
    close(it->second.second);
    byCar[it->second.first.car].push_back(platforms);
    running.erase(it);
  }
  bool allPass = true;
  for (const auto& [car, results] : byCar) {
    int reached = 0;
    for (int p : results) reached += p >= need ? 1 : 0;
    const bool pass = reached * 10 >= static_cast<int>(results.size()) * 9;
    allPass = allPass && pass;
    std::printf("car %2d: %d of %zu seeds reached %d platforms%s\n", car, reached, results.size(),
                need, pass ? "" : "  (short)");
  }
  return allPass ? 0 : 1;
}
