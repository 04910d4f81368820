#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

// A text widget's content and colour; the canvas lays it out and draws it.
class Text : public Component {
 public:
  std::string text;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace sb
