#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace sb {

// What the window told the application while input was read.
struct WindowSignals {
  bool quit = false;
  bool focusLost = false;
  bool focusGained = false;
  bool toBackground = false;  // phones: the application is about to stop being shown
  bool resized = false;
};

// Reads SDL's events into Input: mouse and fingers as pointers in drawable pixels, keys,
// and game controllers, which may be plugged in and out while the game runs.
class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // `pixelsPerPoint` turns window coordinates into drawable pixels on high-DPI screens.
  WindowSignals poll(Input& input, Vec2 drawableSize, Vec2 pixelsPerPoint);
  // Blocks up to `ms` for the next event (while the game waits for focus).
  void wait(int ms);
  // Game controllers are looked for from here on (SDL then reports each one already plugged in
  // as added): a launch starts them after its first frame, which no press can reach, and saves
  // the device scan before it.
  void startControllers();

 private:
  int fingerId(std::int64_t sdlFinger, bool add);

  std::vector<std::int64_t> fingers_;  // index is the pointer id
  std::vector<void*> controllers_;
  bool leftTrigger_ = false;
  bool rightTrigger_ = false;
  bool controllersStarted_ = false;
};

}  // namespace sb
