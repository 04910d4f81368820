#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

// "#RRGGBB" (alpha 1) or "#RRGGBBAA", each byte divided by 255; nothing for any other text.
std::optional<sb::Vec4> parseHtmlColor(std::string_view text);
