#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace sb {

// A finger, the mouse or a bound key acting on the canvas. Positions are in drawable pixels,
// origin at the top left, so they compare directly with the canvas layout.
struct PointerEvent {
  enum class Type : std::uint8_t { Down, Move, Up };
  Type type = Type::Down;
  int id = 0;  // one id per finger for as long as it touches; the mouse is kMousePointer
  Vec2 position{0.0f};
};

// What the game asks of input: a tap (primary press) this frame and the named axes. Backends
// and tests queue events; beginFrame applies them at the start of the frame that sees them.
class Input {
 public:
  static constexpr int kMousePointer = -1;

  // Room for a busy frame's events ahead, so that the first presses of a run take no memory.
  Input() {
    for (auto* list : {&queued_, &events_}) list->reserve(kEventRoom);
    downPointers_.reserve(kEventRoom);
    queuedKeys_.reserve(kEventRoom);
  }

  bool tapped() const { return tapped_; }
  float axis(std::string_view name) const;

  void queueTap() { queuedTap_ = true; }
  void setAxis(std::string_view name, float value);

  // Pointers. A press of the first finger, or of the mouse, is also the frame's tap, unless it
  // lands on a control: the canvas then hands it to the control with pressTaken(id).
  void queuePointerDown(int id, Vec2 position);
  void queuePointerMove(int id, Vec2 position);
  void queuePointerUp(int id, Vec2 position);
  const std::vector<PointerEvent>& pointerEvents() const { return events_; }
  // Mouse wheel or two-finger scroll this frame, in pixels (positive moves content up).
  float scroll() const { return scroll_; }
  void queueScroll(float pixels) { queuedScroll_ += pixels; }

  // Keys and controller buttons. Arrows and WASD also drive "Horizontal" and "Vertical", and
  // space is a tap, so the desktop plays like the phone.
  void queueKey(Key key, bool down);
  bool keyHeld(Key key) const { return held_[index(key)]; }
  bool keyPressed(Key key) const { return pressed_[index(key)]; }
  bool keyReleased(Key key) const { return released_[index(key)]; }
  // A controller stick's share of a named axis, added to the keys' share.
  void queueStick(std::string_view name, float value);

  // The application lost focus or went to the background since the last frame: the game gets
  // one frame to react (a phone game opens its pause menu) before it is held still.
  void queueFocusLost() { queuedFocusLost_ = true; }
  bool focusLost() const { return focusLost_; }

  // A person pressed something this frame (a button, a finger, a key): the devices' backend says
  // so, scripts and the driver bot never do, so a demonstration or a replay can end on it.
  void queuePlayerPress() { queuedPlayerPress_ = true; }
  bool playerPressed() const { return playerPressed_; }

  void beginFrame();
  // The press of pointer `id` went to a control; if it alone made the frame's tap, there is none.
  void pressTaken(int id);

 private:
  struct Axis {
    std::string name;
    float value = 0.0f;
    float stick = 0.0f;
  };
  struct KeyEvent {
    Key key;
    bool down;
  };
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  Axis& axisSlot(std::string_view name);
  void refreshKeyAxes();

  static constexpr int kNoPointer = -2;
  bool tapped_ = false;
  int tapPointer_ = kNoPointer;  // the pointer whose press made the tap, if one did
  bool queuedTap_ = false;
  bool focusLost_ = false;
  bool queuedFocusLost_ = false;
  bool playerPressed_ = false;
  bool queuedPlayerPress_ = false;
  static constexpr std::size_t kEventRoom = 32;
  std::vector<Axis> axes_;

  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> events_;
  std::vector<int> downPointers_;
  float scroll_ = 0.0f;
  float queuedScroll_ = 0.0f;

  std::vector<KeyEvent> queuedKeys_;
  std::array<bool, kKeyCount> held_{};
  std::array<bool, kKeyCount> pressed_{};
  std::array<bool, kKeyCount> released_{};
  bool axesFromDevices_ = false;
};

}  // namespace sb
