/*
 * Gathers what devices and scripts report between frames and turns it into one steady state per
 * frame. The queue calls only store, and beginFrame moves the stored events, flags and scroll into
 * the fields the game reads, then empties the queues. Named axes are made on first write and read
 * as zero until then. pressTaken has to follow beginFrame in the same frame, since it takes back a
 * tap that beginFrame recorded.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace sb {

float Input::axis(std::string_view name) const {
  for (const Axis& a : axes_)
    if (a.name == name) return a.value;
  return 0.0f;
}

Input::Axis& Input::axisSlot(std::string_view name) {
  for (Axis& a : axes_)
    if (a.name == name) return a;
  axes_.push_back({std::string(name), 0.0f, 0.0f});
  return axes_.back();
}

void Input::setAxis(std::string_view name, float value) {
  axisSlot(name).value = std::clamp(value, -1.0f, 1.0f);
}

void Input::queuePointerDown(int id, Vec2 position) {
  queued_.push_back({PointerEvent::Type::Down, id, position});
}

void Input::queuePointerMove(int id, Vec2 position) {
  queued_.push_back({PointerEvent::Type::Move, id, position});
}

void Input::queuePointerUp(int id, Vec2 position) {
  queued_.push_back({PointerEvent::Type::Up, id, position});
}

void Input::queueKey(Key key, bool down) { queuedKeys_.push_back({key, down}); }

void Input::queueStick(std::string_view name, float value) {
  axisSlot(name).stick = std::clamp(value, -1.0f, 1.0f);
  axesFromDevices_ = true;
}

void Input::refreshKeyAxes() {
  auto side = [this](Key a, Key b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
  Axis& h = axisSlot("Horizontal");
  h.value = std::clamp(side(Key::Right, Key::D) - side(Key::Left, Key::A) + h.stick, -1.0f, 1.0f);
  // Fetched only once h is done with: adding an axis can regrow the vector and leave an earlier
  // reference dangling.
  Axis& v = axisSlot("Vertical");
  v.value = std::clamp(side(Key::Up, Key::W) - side(Key::Down, Key::S) + v.stick, -1.0f, 1.0f);
}

void Input::beginFrame() {
  tapped_ = queuedTap_;
  tapPointer_ = kNoPointer;
  queuedTap_ = false;
  focusLost_ = queuedFocusLost_;
  queuedFocusLost_ = false;
  playerPressed_ = queuedPlayerPress_;
  queuedPlayerPress_ = false;

  pressed_.fill(false);
  released_.fill(false);
  for (const KeyEvent& e : queuedKeys_) {
    const std::size_t i = index(e.key);
    // A press and release queued within one frame set both pressed and released, though the key
    // ends up not held; a repeated down sets neither.
    if (e.down && !held_[i]) pressed_[i] = true;
    if (!e.down && held_[i]) released_[i] = true;
    held_[i] = e.down;
    if (e.key <= Key::S) axesFromDevices_ = true;
  }
  queuedKeys_.clear();
  // Only devices that reported this frame move the axes, so a script's setAxis holds.
  if (axesFromDevices_) refreshKeyAxes();
  axesFromDevices_ = false;
  // Done before the pointers are read: a tap from a key has no pointer, so a control taking a
  // press in this frame leaves it standing.
  if (pressed_[index(Key::Space)] || pressed_[index(Key::ControllerA)]) tapped_ = true;

  events_.swap(queued_);
  queued_.clear();
  for (const PointerEvent& e : events_) {
    if (e.type == PointerEvent::Type::Down) {
      // The primary press: the mouse, or the first finger down while no other is.
      if ((e.id == kMousePointer || downPointers_.empty()) && !tapped_) {
        tapped_ = true;
        tapPointer_ = e.id;
      }
      downPointers_.push_back(e.id);
    } else if (e.type == PointerEvent::Type::Up) {
      downPointers_.erase(std::remove(downPointers_.begin(), downPointers_.end(), e.id),
                          downPointers_.end());
    }
  }
  scroll_ = queuedScroll_;
  queuedScroll_ = 0.0f;
}

void Input::pressTaken(int id) {
  if (tapPointer_ != id) return;
  tapped_ = false;
  tapPointer_ = kNoPointer;
}

}  // namespace sb
