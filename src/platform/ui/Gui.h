#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace sb {

class World;

// The immediate-mode interface, for components' onGui hooks: what is drawn is asked for again
// every frame, in pixels of the drawable, over the canvas.
namespace gui {

void label(World& world, const Rect& rect, std::string_view text, const GuiStyle& style);
// The drawable's size in pixels, for labels that place themselves by the screen.
Vec2 screenSize(const World& world);

}  // namespace gui
}  // namespace sb
