#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"

struct SDL_Window;

namespace sb {

struct WindowConfig {
  int width = 1280;
  int height = 720;
  std::string title = "Switchback";
  bool hidden = false;  // tests and benchmarks draw into a window nobody sees
};

// The SDL window with its OpenGL ES 3.0 context: the same context on phones and desktops, and on
// SDL's offscreen driver with Mesa for CI. Throws std::runtime_error with SDL's reason when no
// window or context can be had.
class Window {
 public:
  explicit Window(const WindowConfig& config);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Follows the drawable, which on high-DPI screens is larger than the window's size in points.
  Vec2 drawableSize() const;
  // Window points to drawable pixels, for mouse positions.
  Vec2 pixelsPerPoint() const;
  void swap();
  // Whether swapping waits for the display's refresh; without it the loop paces itself.
  bool vsync() const { return vsync_; }
  SDL_Window* handle() const { return window_; }
  std::uint32_t id() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace sb
