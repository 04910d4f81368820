#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// Writes the name of the car the gallery shows, so the player knows which car a price is for.
// The names are scene data: the scene builder fills them in gallery order.
class GalleryCarName : public sb::Component {
 public:
  std::vector<std::string> names;
  sb::Ref<sb::Text> label;

 protected:
  void onLateUpdate() override;
};
