/*
 * Translates SDL's event queue into calls on Input and a summary of window changes. Each poll
 * drains the queue: pointer positions are scaled to drawable pixels, keys and controller buttons
 * are mapped to Key, and sticks and triggers are filtered before they are queued. Finger slots,
 * open controllers and trigger states persist between polls, because later events depend on them.
 * The game sees the queued input after Input's next beginFrame, while the window signals go
 * straight back to the caller.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace sb {
namespace {

// Scancodes name physical positions, so W, A, S and D stay in the same place on other keyboard
// layouts. On false, key is left unset and must not be read.
bool keyOf(SDL_Scancode code, Key& key) {
  switch (code) {
    case SDL_SCANCODE_LEFT:
      key = Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      key = Key::Right;
      return true;
    case SDL_SCANCODE_UP:
      key = Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      key = Key::Down;
      return true;
    case SDL_SCANCODE_A:
      key = Key::A;
      return true;
    case SDL_SCANCODE_D:
      key = Key::D;
      return true;
    case SDL_SCANCODE_W:
      key = Key::W;
      return true;
    case SDL_SCANCODE_S:
      key = Key::S;
      return true;
    case SDL_SCANCODE_SPACE:
      key = Key::Space;
      return true;
    case SDL_SCANCODE_ESCAPE:
      key = Key::Escape;
      return true;
    case SDL_SCANCODE_RETURN:
      key = Key::Enter;
      return true;
    case SDL_SCANCODE_F1:
      key = Key::F1;
      return true;
    default:
      return false;
  }
}

// The d-pad yields the arrow keys, so it drives the axes through Input's key handling rather than
// as a stick.
bool buttonOf(std::uint8_t button, Key& key) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      key = Key::ControllerA;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      key = Key::ControllerB;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      key = Key::ControllerX;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      key = Key::ControllerY;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      key = Key::ControllerStart;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      key = Key::ControllerBack;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      key = Key::Left;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      key = Key::Right;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      key = Key::Up;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      key = Key::Down;
      return true;
    default:
      return false;
  }
}

// Sticks rest a little off centre; below this they read as zero.
float stick(std::int16_t raw) {
  // The raw range reaches -32768, which divides to slightly under -1, hence the clamp. With the
  // dead zone, 6000 gives 0.18 and reads as zero, while 8000 passes as 0.24.
  const float v = std::max(-1.0f, raw / 32767.0f);
  return std::abs(v) < 0.2f ? 0.0f : v;
}

}  // namespace

SdlInput::SdlInput() {
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  // Touches are read as fingers; the mouse events SDL makes from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInput::~SdlInput() {
  // Controllers are closed while their subsystem is still running, and it is quit only if
  // startControllers began it.
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// SDL reports controllers already plugged in as added events once the subsystem starts, so poll
// opens them like later arrivals.
void SdlInput::startControllers() {
  if (controllersStarted_) return;
  controllersStarted_ = true;
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Maps SDL's finger id to a small slot number, with -1 marking a free slot. If fingers hold 0 and
// 1 and the first lifts, the next touch gets 0 again. Without add, an unknown finger yields -2 and
// no slot is taken.
int SdlInput::fingerId(std::int64_t sdlFinger, bool add) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == sdlFinger) return static_cast<int>(i);
  if (!add) return -2;
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = sdlFinger;
      return static_cast<int>(i);
    }
  fingers_.push_back(sdlFinger);
  return static_cast<int>(fingers_.size() - 1);
}

// With a null event SDL leaves what arrived in the queue, so the next poll still gets it.
void SdlInput::wait(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

WindowSignals SdlInput::poll(Input& input, Vec2 drawable, Vec2 ppp) {
  WindowSignals out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        out.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        out.toBackground = true;
        out.focusLost = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.focusGained = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          out.focusLost = true;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED)
          out.focusGained = true;
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          out.resized = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          // Mouse positions come in window units and are scaled by ppp; finger positions come as
          // fractions of the window and are scaled by the drawable size.
          input.queuePointerDown(Input::kMousePointer, Vec2(e.button.x, e.button.y) * ppp);
          input.queuePlayerPress();
        } else
          input.queuePointerUp(Input::kMousePointer, Vec2(e.button.x, e.button.y) * ppp);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.queuePointerMove(Input::kMousePointer, Vec2(e.motion.x, e.motion.y) * ppp);
        break;
      case SDL_MOUSEWHEEL:
        // A positive wheel step becomes a negative scroll: one step at a ppp.y of 2 queues -80
        // pixels.
        input.queueScroll(-static_cast<float>(e.wheel.y) * 40.0f * ppp.y);
        break;
      case SDL_FINGERDOWN:
        input.queuePointerDown(fingerId(e.tfinger.fingerId, true),
                               Vec2(e.tfinger.x, e.tfinger.y) * drawable);
        input.queuePlayerPress();
        break;
      case SDL_FINGERMOTION: {
        const int id = fingerId(e.tfinger.fingerId, false);
        if (id >= 0) input.queuePointerMove(id, Vec2(e.tfinger.x, e.tfinger.y) * drawable);
        break;
      }
      case SDL_FINGERUP: {
        const int id = fingerId(e.tfinger.fingerId, false);
        if (id < 0) break;
        input.queuePointerUp(id, Vec2(e.tfinger.x, e.tfinger.y) * drawable);
        fingers_[id] = -1;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key key;
        if (e.key.repeat || !keyOf(e.key.keysym.scancode, key)) break;
        input.queueKey(key, e.type == SDL_KEYDOWN);
        if (e.type == SDL_KEYDOWN) input.queuePlayerPress();
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, but in the removed event it is an instance id, so removal
        // compares the ids of the open controllers.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
          controllers_.push_back(c);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
          auto* c = static_cast<SDL_GameController*>(*it);
          if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which) {
            SDL_GameControllerClose(c);
            controllers_.erase(it);
            // An unplugged stick sends no return to centre, so without this the axes would keep
            // its last deflection.
            input.queueStick("Horizontal", 0.0f);
            input.queueStick("Vertical", 0.0f);
            break;
          }
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        Key key;
        if (buttonOf(e.cbutton.button, key))
          input.queueKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
        if (e.type == SDL_CONTROLLERBUTTONDOWN) input.queuePlayerPress();
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        const std::uint8_t axis = e.caxis.axis;
        if (axis == SDL_CONTROLLER_AXIS_LEFTX) input.queueStick("Horizontal", stick(e.caxis.value));
        // SDL's stick y grows downwards, while Vertical is positive for up.
        if (axis == SDL_CONTROLLER_AXIS_LEFTY) input.queueStick("Vertical", -stick(e.caxis.value));
        // Triggers act as pedals: pressed past half way, let go below a quarter.
        auto trigger = [&](bool& held, Key key) {
          // Two thresholds keep a trigger hovering near one of them from flickering: 17000
          // presses, 10000 still holds, 7000 releases.
          const bool now = held ? e.caxis.value > 8000 : e.caxis.value > 16000;
          if (now != held) input.queueKey(key, now);
          held = now;
        };
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
          trigger(leftTrigger_, Key::ControllerLeftTrigger);
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
          trigger(rightTrigger_, Key::ControllerRightTrigger);
        break;
      }
      default:
        break;
    }
  }
  return out;
}

}  // namespace sb
