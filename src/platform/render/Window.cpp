#include "platform/render/Window.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace sb {

namespace {

constexpr const char* kNoDisplay =
    "no display to show the game on: run with --headless, or with SDL_VIDEODRIVER=offscreen to "
    "draw without one";

// Named in SDL_VIDEODRIVER, the offscreen and dummy drivers are a choice; without a display SDL
// also falls back to them by itself, and the game would then play on where nobody can see it.
bool driverWasNamed(const std::string& driver) {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return named && std::string(named).find(driver) != std::string::npos;
}

bool invisibleByFallback() {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  return (driver == "offscreen" || driver == "dummy") && !driverWasNamed(driver);
}

// On a Linux desktop the environment already says there is no display, before SDL's probing of
// X11 and Wayland prints its own complaints.
bool noDisplayInTheEnvironment() {
#if defined(__linux__) && !defined(__ANDROID__)
  return !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
         !SDL_GetHint(SDL_HINT_VIDEODRIVER);
#else
  return false;
#endif
}

}  // namespace

Window::Window(const WindowConfig& config) {
  if (noDisplayInTheEnvironment()) throw std::runtime_error(kNoDisplay);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  if (invisibleByFallback()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(kNoDisplay);
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot open a window: " + why);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("cannot create an OpenGL ES 3.0 context: " + why);
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Vsync where the display has one; the loop measures real frame times either way, and caps
  // the rate itself where nothing waits for the display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen =
      driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
  vsync_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() != 0 && !offscreen;
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::pixelsPerPoint() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const Vec2 d = drawableSize();
  return {w > 0 ? d.x / w : 1.0f, h > 0 ? d.y / h : 1.0f};
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::uint32_t Window::id() const { return SDL_GetWindowID(window_); }

}  // namespace sb
