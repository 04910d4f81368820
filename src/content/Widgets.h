#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "content/Style.h"
#include "platform/core/World.h"
#include "platform/input/Key.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

// Small builders for canvas objects, shared by the scenes' screens.
namespace sb {
class Image;
}

namespace content::widgets {

// The game's accent: titles, the level label, coin figures and highlights share it.
inline constexpr sb::Vec4 kGold = style::kGold;

// An object laid out at `anchor` of its parent (fractions, 0,0 top left), its pivot on the
// anchor, moved by `position` and sized `size` in reference pixels.
sb::GameObject& at(sb::World& world, const char* name, sb::GameObject& parent, sb::Vec2 anchor,
                   sb::Vec2 position, sb::Vec2 size);

// A text widget on `object`.
sb::Text& label(sb::GameObject& object, std::string text, float size,
                sb::Anchor alignment = sb::Anchor::MiddleCenter,
                sb::Vec4 color = {1.0f, 1.0f, 1.0f, 1.0f});

// An image on `object` in `color`, showing `sprite` if given; it lets touches through unless
// `takesTouches`.
sb::Image& image(sb::GameObject& object, sb::Vec4 color,
                 std::shared_ptr<const sb::Sprite> sprite = {}, bool takesTouches = false);

// A coloured rounded button with a caption; press, release and click (a release over it) call
// back. Keys press it as a finger would. It darkens, shrinks and clicks while pressed
// (PressLook).
struct ButtonSetup {
  const char* name;
  std::string caption;
  sb::Vec2 anchor;
  sb::Vec2 position;
  sb::Vec2 size;
  sb::Vec4 color;
  float fontSize = 30.0f;
  std::initializer_list<sb::Key> keys = {};
};
// A button's callback that calls `member` on `target` while it lives.
template <class T, class F>
std::function<void()> call(T& target, F member) {
  sb::Ref<T> ref(target);
  return [ref, member] {
    if (ref) ((*ref).*member)();
  };
}

sb::GameObject& button(sb::World& world, sb::GameObject& parent, const ButtonSetup& setup,
                       std::function<void()> onPress, std::function<void()> onRelease = {},
                       std::function<void()> onClick = {});

// A callback that calls `member` of `target` for as long as the target lives.
template <class T>
std::function<void()> call(T& target, void (T::*member)()) {
  sb::Ref<T> ref(target);
  return [ref, member] {
    if (ref) ((*ref).*member)();
  };
}

}  // namespace content::widgets
