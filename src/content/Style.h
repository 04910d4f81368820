#pragma once

#include <memory>

#include "platform/core/World.h"
#include "platform/ui/Sprite.h"

namespace sb {
class Image;
}

// The one look of every screen: rounded plates in the panel colour, white text, the gold accent
// and icons drawn in code, so that the run, the garage and every window read as one game.
namespace content::style {

inline constexpr sb::Vec4 kPanel{0.118f, 0.141f, 0.2f, 0.85f};  // #1E2433
inline constexpr sb::Vec4 kGold{1.0f, 0.788f, 0.235f, 1.0f};    // #FFC93C
inline constexpr sb::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr sb::Vec4 kSoftText{0.78f, 0.8f, 0.88f, 1.0f};
// The panel colour at another opacity: windows over the start screen want it nearly opaque.
inline constexpr sb::Vec4 panelAt(float alpha) { return {kPanel.x, kPanel.y, kPanel.z, alpha}; }
inline constexpr float kCorner = 12.0f;  // reference pixels, the corner radius at 720p

// A plate of `size` reference pixels with corners of `radius`; made once per shape and shared.
const std::shared_ptr<const sb::Sprite>& rounded(sb::Vec2 size, float radius = kCorner);

// Gives `object` a rounded plate of its own size in `color`; touches go through it.
sb::Image& panel(sb::GameObject& object, sb::Vec2 size, sb::Vec4 color = kPanel);

enum class Icon {
  Coin,
  Gear,
  Pause,
  Trophy,
  Wheel,
  BrakePedal,
  GasPedal,
  ArrowLeft,
  ArrowRight,
  Star,
};
// The icon's picture. The coin and the trophy carry their own gold; the others are white, for
// their image to tint.
const std::shared_ptr<const sb::Sprite>& icon(Icon which);

// An icon on a child of `parent` that keeps to `fraction` of the parent's size, centred, so that
// it shrinks with a pressed button.
sb::GameObject& iconIn(sb::World& world, sb::GameObject& parent, Icon which, float fraction = 0.6f,
                       sb::Vec4 color = kWhite);
// An icon of its own size at `anchor` of `parent`, as widgets::at places things.
sb::GameObject& iconAt(sb::World& world, sb::GameObject& parent, Icon which, sb::Vec2 anchor,
                       sb::Vec2 position, sb::Vec2 size, sb::Vec4 color = kWhite);

}  // namespace content::style
