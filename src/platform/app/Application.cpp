#include "platform/app/Application.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/app/AppServices.h"
#include "platform/app/EngineSystems.h"
#include "platform/app/QuitSignal.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/StartupTrace.h"
#include "platform/input/SdlInput.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/store/SqliteStore.h"

namespace sb {
namespace {

constexpr float kFrameCap = 1.0f / 60.0f;  // the shortest frame where nothing waits for vsync

}  // namespace

std::string defaultStorePath() {
  char* folder = SDL_GetPrefPath("Laurelite", "Switchback");
  if (!folder) return "switchback.sqlite";
  std::string path = std::string(folder) + "switchback.sqlite";
  SDL_free(folder);
  return path;
}

Application::Application(AppOptions options) : options_(std::move(options)) {
  // Before SDL starts, which leaves a handler already set alone.
  catchQuitSignals();
  const std::string path = options_.storePath.empty() ? defaultStorePath() : options_.storePath;
  std::unique_ptr<Store> store;
  if (options_.memoryStore)
    store = std::make_unique<MemoryStore>();
  else
    store = std::make_unique<SqliteStore>(path);
  world_ = std::make_unique<World>(std::move(store), options_.seed);
  EngineConfig config;
  config.headless = options_.headless;
  config.windowWidth = options_.windowWidth;
  config.windowHeight = options_.windowHeight;
  config.adverts.outcome = options_.adverts;
  installEngineSystems(*world_, config);
  if (!options_.headless) events_ = std::make_unique<SdlInput>();
  traceStartup("engine ready: store, physics, sound, window");
}

Application::~Application() {
  // The world's sources and GL objects go before the input and video subsystems shut down.
  world_.reset();
  events_.reset();
}

int Application::run() { return options_.headless ? runHeadless() : runWindowed(); }

int Application::runHeadless() {
  const float dt = options_.headlessFrameTime;
  std::uint64_t frames = 0;
  if (options_.frames)
    frames = *options_.frames;
  else if (options_.seconds)
    frames = static_cast<std::uint64_t>(std::llround(*options_.seconds / dt));
  else
    frames = static_cast<std::uint64_t>(std::llround(60.0 / dt));
  auto* services = world_->system<AppServices>();
  for (std::uint64_t i = 0; i < frames && !quitSignal() && !services->quitRequested(); ++i)
    world_->frame(dt);
  world_->suspend();
  return exitCode();
}

void Application::exitWithoutTeardown(int code) {
  world_->store().commitNow();
  world_->closeStore();
  // Closed for what it still has to write (the wave driver's WAV); a device that plays to
  // nobody has nothing to finish, and stopping its mixer costs a mixing period.
  if (auto* audio = world_->system<AudioSystem>(); audio && audio->backend().audible())
    audio->closeDevice();
  // And the last frame drawn to its end, as a context torn down would have it.
  if (auto* renderer = world_->system<GlRenderer>()) renderer->finish();
  traceStartup("exit");
  std::fflush(nullptr);
  std::_Exit(code);
}

int Application::exitCode() const { return quitSignal() ? 128 + quitSignal() : 0; }

void Application::setFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // One still frame to let the game answer (its pause panel is what the player finds on return).
  if (!focused) {
    world_->input().queueFocusLost();
    world_->frame(0.0f);
  }
  if (auto* audio = world_->system<AudioSystem>()) audio->setApplicationPaused(!focused);
  // Going to the background may be the last thing a phone lets us do: save now.
  if (!focused) world_->suspend();
}

bool Application::handle(const WindowSignals& signals) {
  if (signals.focusLost || signals.toBackground) setFocus(false);
  if (signals.focusGained) setFocus(true);
  return signals.quit;
}

// The windowed loop: real frame times, and the game held still while the window has no focus,
// going on where it was when focus returns.
int Application::runWindowed() {
  auto* renderer = world_->system<GlRenderer>();
  auto* services = world_->system<AppServices>();
  const bool wantShot = !options_.screenshotPath.empty();
  // Without a frame budget the last frame is not known in advance: keep every frame.
  if (wantShot && !options_.frames) renderer->keepFrames(true);

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // The first frame is due at once, as if one had just gone by.
  std::uint64_t last =
      SDL_GetPerformanceCounter() - static_cast<std::uint64_t>(frequency * kFrameCap);
  std::uint64_t frames = 0;
  double elapsed = 0.0;
  bool shotTaken = false;
  for (;;) {
    const WindowSignals signals = events_->poll(world_->input(), renderer->drawableSize(),
                                                renderer->window().pixelsPerPoint());
    if (handle(signals) || quitSignal()) break;
    if (!focused_) {
      events_->wait(100);
      last = SDL_GetPerformanceCounter();  // no catching up on the time spent away
      continue;
    }
    std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - last) / frequency);
    if (!options_.fixedStep && !renderer->window().vsync() && dt < kFrameCap) {
      // Nothing paces the swap (SDL's offscreen driver): no faster than a display would.
      SDL_Delay(static_cast<std::uint32_t>((kFrameCap - dt) * 1000.0f));
      now = SDL_GetPerformanceCounter();
      dt = static_cast<float>((now - last) / frequency);
    }
    if (options_.fixedStep) {
      // Never ahead of the clock; behind it (a slow machine), the run is slower, never different.
      if (dt < options_.headlessFrameTime)
        SDL_Delay(static_cast<std::uint32_t>((options_.headlessFrameTime - dt) * 1000.0f));
      now = SDL_GetPerformanceCounter();
      dt = options_.headlessFrameTime;
    }
    last = now;
    const bool lastFrame = options_.frames && frames + 1 >= *options_.frames;
    if (wantShot && lastFrame) shotTaken = renderer->requestScreenshot(options_.screenshotPath);
    world_->frame(dt);
    if (frames == 0) traceStartup("first frame presented");
    ++frames;
    elapsed += dt;
    if (options_.frames && frames >= *options_.frames) break;
    if (options_.seconds && elapsed >= *options_.seconds) break;
    if (services->quitRequested()) break;
    // Before the next frame is due: what the coming frames will need.
    const bool wasPreparing = renderer->preparing();
    renderer->prepareAhead(*world_);
    // In a gap with no preparation in it, which they would lengthen (SDL reports every
    // controller already plugged in as it starts them).
    if (!wasPreparing && !renderer->preparing()) events_->startControllers();
  }
  world_->suspend();
  if (shotTaken && renderer->screenshotFailed()) return 1;
  if (wantShot && !shotTaken && !writePng(renderer->lastFrame(), options_.screenshotPath)) {
    std::fprintf(stderr, "switchback: cannot write the screenshot %s\n",
                 options_.screenshotPath.c_str());
    return 1;
  }
  return exitCode();
}

}  // namespace sb
